// Turns one enablement event of the host into an enablements object.
#pragma once

#include "ordermodel/IOrderOptionsEnablements.h"

// One instrument gives an OrderOptionsEnablements with the host's smart-order level; an instrument
// and a text that carry the same number of leg separators give a SynthSpreadOrderOptionsEnablements
// whose legs keep the level SMART_OE_ALL. Answers null when the event cannot be used: the two texts
// have different numbers of legs, or the text of the instrument (or of any leg) is refused. The
// caller owns the result.
IOrderOptionsEnablements* CreateOrderOptionsEnablements(const CString& fcmId, const CString& instrument,
                                                        const CString& text, ESmartOrderEnablements smart);
