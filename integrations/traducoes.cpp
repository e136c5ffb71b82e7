#include "integrations/traducoes.h"

#include "platform/ui/language.h"

namespace ordax::integrations {

void CarregaTraducoes() {
    static const bool carregadas = [] {
        ui::LanguageDispatcher::instance().addCatalog(QStringLiteral("ordax_integrations"));
        return true;
    }();
    (void)carregadas;
}

}  // namespace ordax::integrations
