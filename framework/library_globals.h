#pragma once
// The shared lookup dialogs: one instance each, created when the library is loaded and freed when
// the host lets it go; any form opens them through their Open operation.
namespace ordax::framework {

class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;

extern TF_PesquisaGlobal* F_PesquisaGlobal;
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;

}  // namespace ordax::framework
