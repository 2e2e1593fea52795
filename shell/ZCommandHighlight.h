// The counts the cancel row shows during the second after a cancel command: the host's last report
// with what the command will clear already cleared.
#pragma once

#include "module/hub/CancelOrdersReport.h"

struct ZCommandHighlight {
    // Commands 13 (cancel buys), 14 (sells), 15 (all), 16 (all global) and 17 (all and liquidate);
    // any other command leaves the report as it is.
    static void PredictCancelReport(int command, CancelOrdersReport& report);
};
