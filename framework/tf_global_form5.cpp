#include "framework/tf_global_form5.h"
