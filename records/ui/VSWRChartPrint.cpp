#include "records/ui/VSWRChart.h"

// The print window is not part of this build yet; the button does nothing until it is.
void VSWRChart::cmdPrintGraph_Click() {}
