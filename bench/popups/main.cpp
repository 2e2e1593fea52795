// The popups' benchmarks, each against a plain popup of the same picture.
#include "bench/support/ratio_reporter.h"

int main(int argc, char** argv)
{
    // Each call names two benchmarks by the strings they are registered under, so renaming a BM_
    // function means changing its string here as well. The number is the target for the first time
    // divided by the second: 30 us against 20 us gives 1.5, within 2.0.
    return vexa::bench::RunBenchmarks(argc, argv, [](const vexa::bench::RatioReporter& r) {
        r.PrintRatio("BM_ShowSymbolEditor", "BM_PlainPopupWithEdit", 2.0);
        r.PrintRatio("BM_ShowTabMenu", "BM_PlainPopupOfTheMenusPicture", 5.0);
        r.PrintRatio("BM_PaintTabStrip", "BM_PlainPaintOfTheTabStripsPicture", 2.0);
        r.PrintRatio("BM_StackedOrderFill", "BM_RedrawOfTheSameGrid", 3.0);
        r.PrintRatio("BM_ShowStackedOrders", "BM_PlainPopupOfTheSameCells", 4.0);
        r.PrintRatio("BM_TabRowDepthUpdate", "BM_VolumeFieldSetText", 4.0);
        r.PrintRatio("BM_ShowTicket", "BM_PlainLayeredPopupOfTheTicketsPicture", 2.0);
        r.PrintRatio("BM_MenuPointerMove", "BM_PlainLayeredFillAndUpdate", 2.0);
        r.PrintRatio("BM_ShowMenu", "BM_PlainLayeredWindowShown", 4.0);
    });
}
