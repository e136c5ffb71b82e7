#include "manifests/consulta_sefaz_liberacao.h"

namespace ordax::manifests {

namespace {
ConsultaSefazLiberacao instalada;
}

void setConsultaSefazLiberacao(ConsultaSefazLiberacao c) { instalada = std::move(c); }
const ConsultaSefazLiberacao& consultaSefazLiberacao() { return instalada; }

}  // namespace ordax::manifests
