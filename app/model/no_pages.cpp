// The camera has no pages of its own yet: nothing to create, refresh or destroy.
#include "app/model/each_lumora.h"

int32_t clEachLumora::CreatePages() {
    return 0;
}

int32_t clEachLumora::DestroyPages() {
    return 0;
}

void clEachLumora::RefreshPages() {}
