// What the ink layer's files share (not for use outside platform/ink).
#pragma once

namespace platform::ink::internal {

// The collector's class object with the process (once; again after a revoke).
void RegisterCollectorClass();
void RevokeCollectorClass();
int LiveCollectorCount();
int HeldSinkCount();

}  // namespace platform::ink::internal
