#include "framework/traducoes.h"

#include "platform/ui/language.h"

namespace ordax::framework {

void CarregaTraducoes() {
    static const bool carregadas = [] {
        ui::LanguageDispatcher::instance().addCatalog(QStringLiteral("ordax_framework"));
        return true;
    }();
    (void)carregadas;
}

}  // namespace ordax::framework
