#include "framework/tf_global_form.h"
