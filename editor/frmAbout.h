#pragma once

#include <QPixmap>
#include <QWidget>

class AddressOpener;
class MessageBox;
class QLabel;

// The About window: borderless over its picture, with the program's name and version, a link to
// its home page and a close picture. It closes only by a click on that picture (or Esc). A link no
// browser can open is shown in a notice with its address, for the user to open by hand.
class frmAbout : public QWidget {
    Q_OBJECT
public:
    frmAbout(AddressOpener& opener, MessageBox& messages, QWidget* owner);

    // The address Label4 shows and opens.
    static const QString HomePage;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label4;
    QLabel* Close_img;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_MouseMove();
    void Label4_MouseMove();
    void Label4_Click();
    void Close_img_MouseDown();
    void Close_img_Click();

    AddressOpener& opener_;
    MessageBox& messages_;
    QPixmap background_;
    // The control a mouse button went down on; a click is its release over the same control.
    QWidget* pressed_ = nullptr;
};
