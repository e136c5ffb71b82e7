#pragma once
// The second-generation run-time listing: as TF_Listagem, for the plain and the banded grid;
// numeric columns print right-aligned, all others left-aligned.
#include "framework/tf_listagem.h"

namespace ordax::framework {

class TF_Listagem5 : public TF_Listagem {
  public:
    TF_Listagem5() : TF_Listagem(true) {}
};

}  // namespace ordax::framework
