#include "phrases/ui/CompactTabStyle.h"

namespace {

// Device-independent pixels beside a tab's caption, both sides together.
constexpr int TabSpace = 8;

} // namespace

int CompactTabStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                 const QWidget* widget) const {
    if (metric == PM_TabBarTabHSpace) {
        return TabSpace;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}
