/*
 * Names the integrations catalogue to the shared dispatcher; no flag is kept here.
 */
#include "integrations/traducoes.h"

#include "platform/ui/language.h"

namespace ordax::integrations {

void CarregaTraducoes() {
    ui::LanguageDispatcher::instance().addCatalog(QStringLiteral("ordax_integrations"));
}

}  // namespace ordax::integrations
