#pragma once

#include <QWidget>

class VerticalLayout;
class VerticalPainter;

// Two pages of a vertical layout side by side as a book opens: the earlier page on the right.
// Keys and the wheel ask for other pages or another zoom; the window answers.
class VerticalPageView : public QWidget {
    Q_OBJECT
public:
    explicit VerticalPageView(QWidget* parent = nullptr);

    // The pages shown and what paints them; both stay the caller's.
    void setPages(VerticalLayout* layout, VerticalPainter* painter);
    // The page on the right; its follower is on the left.
    void setFirstPage(int index);
    int firstPage() const { return first_; }
    // Points to screen pixels times zoom; 0 fits both pages into the view.
    void setZoom(qreal zoom);
    qreal zoom() const { return zoom_; }
    // Screen pixels per point at the current zoom and view size.
    qreal scale() const;

signals:
    // Spreads forward (positive: towards the end, which lies to the left) or back.
    void turn(int spreads);
    void turnToEnd(bool last);
    void zoomStep(int steps);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void updateMinimumSize();

    VerticalLayout* layout_ = nullptr;
    VerticalPainter* painter_ = nullptr;
    int first_ = 0;
    qreal zoom_ = 0;
};
