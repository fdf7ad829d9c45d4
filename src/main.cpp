#include <cstdio>

#include "core/taludex_config.h"

int main() {
    std::printf("%s %s\n", qPrintable(taludex::config::APP_NAME),
                qPrintable(taludex::config::APP_VERSION));
    return 0;
}
