// A library in the sender's place that lacks its export.
extern "C" __attribute__((visibility("default"))) int outraFuncao() {
    return 0;
}
