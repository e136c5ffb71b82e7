/*
 * Registers the manifest screens' text catalogue with the language dispatcher by name.
 */
#include "manifests/traducoes.h"

#include "platform/ui/language.h"

namespace ordax::manifests {

void CarregaTraducoes() {
    ui::LanguageDispatcher::instance().addCatalog(QStringLiteral("ordax_manifests"));
}

}  // namespace ordax::manifests
