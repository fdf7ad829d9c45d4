#include "pdf/taludex_canvas.h"
