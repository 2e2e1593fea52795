/*
 * Keeps the kit's process-wide state in one function-local static, built on first use. GXInit
 * fills it, GXTerminate empties it, and the query functions read it, so before a start they answer
 * false, 0 and null.
 */
#include "platform/gridkit/grid_init.h"

#include <memory>

namespace {

struct KitState {
    bool initialized = false;
    UINT value = 0;
    std::unique_ptr<CGXControlFactory> factory;
};

KitState& Kit()
{
    static KitState kit;
    return kit;
}

}  // namespace

void GXInit(UINT value, CGXControlFactory* factory, void*, void*)
{
    KitState& kit = Kit();
    kit.initialized = true;
    kit.value = value;
    kit.factory.reset(factory);
}

void GXTerminate()
{
    KitState& kit = Kit();
    kit.initialized = false;
    kit.value = 0;
    kit.factory.reset();
}

namespace platform::gridkit {

bool IsInitialized() { return Kit().initialized; }
UINT InitValue() { return Kit().value; }
const CGXControlFactory* ControlFactory() { return Kit().factory.get(); }

}  // namespace platform::gridkit
