/*
 * Registers the framework's texts with the language dispatcher under their catalogue name.
 */
#include "framework/traducoes.h"

#include "platform/ui/language.h"

namespace ordax::framework {

void CarregaTraducoes() {
    ui::LanguageDispatcher::instance().addCatalog(QStringLiteral("ordax_framework"));
}

}  // namespace ordax::framework
