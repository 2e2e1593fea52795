// IUnknown for the tests' fakes of host objects: a heap object that answers its one interface and
// deletes itself at the last release. A test holds it in a CComPtr.
#pragma once

#include "platform/com/com_object.h"

namespace routertest {

template <typename I>
using FakeUnknown = platform::PlainComObject<I>;

}  // namespace routertest
