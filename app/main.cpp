#include "engine/core/Runtime.h"
int main() {
    engine::Runtime rt;
    rt.StepFrames(3, 0.016f);
    return 0;
}
