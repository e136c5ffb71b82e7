#pragma once
// Database values as the manifest screens read them.
#include "framework/valores.h"

namespace ordax::manifests {

using framework::numero;
using framework::texto;

}  // namespace ordax::manifests
