#pragma once

#include "tate/VerticalOptions.h"

#include <QTimer>
#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class VerticalLayout;
class VerticalPageView;
class VerticalPainter;
struct VerticalDocument;

// The vertical preview: the pages two by two as a book opens, turned with the buttons, the arrow
// and page keys and the wheel, zoomed with the zoom list, Ctrl+wheel or + and -; the layout
// (本文 or 原稿用紙), 縦中横 and ぶら下げ chosen above the pages; the print button prints what is
// shown. The first pages are laid out at once, the rest in the background while the user reads.
class frmTatePreview : public QWidget {
    Q_OBJECT
public:
    frmTatePreview(std::shared_ptr<const VerticalDocument> document, VerticalPageSetup setup,
                   VerticalOptions& options, QWidget* parent = nullptr);
    ~frmTatePreview() override;

    QComboBox* cboStyle;   // 本文 / 原稿用紙
    QCheckBox* chkCombine; // 縦中横
    QCheckBox* chkHang;    // ぶら下げ
    QPushButton* cmdNext;  // 次のページ (to the left)
    QPushButton* cmdPrev;  // 前のページ (to the right)
    QLabel* lblPage;
    QComboBox* cboZoom;
    QPushButton* cmdPrint; // 印刷
    VerticalPageView* picPages;

    // Shows another state of the document, kept at the same page where it still exists.
    void setDocument(std::shared_ptr<const VerticalDocument> document, VerticalPageSetup setup);
    // The page on the right of the spread shown, and the pages laid out so far.
    int firstPage() const;
    int pageCount() const;
    bool counted() const;

signals:
    void PrintRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void relayout();
    void optionsChanged();
    void turn(int spreads);
    void turnToEnd(bool last);
    void zoomStep(int steps);
    void zoomChosen(int index);
    void countSome();
    void updatePageLabel();

    std::shared_ptr<const VerticalDocument> document_;
    VerticalPageSetup setup_;
    VerticalOptions& options_;
    std::unique_ptr<VerticalLayout> layout_;
    std::unique_ptr<VerticalPainter> painter_;
    QScrollArea* scroll_;
    QTimer counting_;
};
