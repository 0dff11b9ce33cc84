#pragma once

#include <QProxyStyle>

// The application's style with narrow room beside the caption of a tab, so that the two tabs of
// a narrow tool window both fit their tab strip.
class CompactTabStyle : public QProxyStyle {
    Q_OBJECT
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};
