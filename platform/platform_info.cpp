// Anchor of the platform library; the real content lives in the subfolders.
namespace ordax::platform {
const char* libraryName() {
    return "ordax_platform";
}
}  // namespace ordax::platform
