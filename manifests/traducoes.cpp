#include "manifests/traducoes.h"

#include "platform/ui/language.h"

namespace ordax::manifests {

void CarregaTraducoes() {
    static const bool carregadas = [] {
        ui::LanguageDispatcher::instance().addCatalog(QStringLiteral("ordax_manifests"));
        return true;
    }();
    (void)carregadas;
}

}  // namespace ordax::manifests
