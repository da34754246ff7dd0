#pragma once
// The front-picture panel: a large picture in the main window's working area, chosen
// among the files of the folder Front with two arrows; the picture shown last is kept
// as Front.Jpg in the home folder and shown again at the next start.

#include "shell/ModRegInfo.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

class QMdiArea;
class QMdiSubWindow;

namespace raridi::shell {

// A glyph label that can be clicked (the arrows).
class GlyphLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *e) override;
};

class FrmRegInfo : public QWidget {
    Q_OBJECT
public:
    explicit FrmRegInfo(const QString &appPath, QWidget *parent = nullptr);

    // Shows Front.Jpg of the home folder when there is one.
    void loadSavedPicture();
    void nextPicture();
    void previousPicture();
    const FrontPictures &pictures() const { return pictures_; }
    bool hasPicture() const { return !picture_.isNull(); }
    // 13260 x 9345 twips.
    QSize sizeHint() const override;

    // Takes a document screen inside the panel: at the top-left corner, in the
    // screen's own size, shown and in front, over the picture and the arrows. The
    // screen is deleted when it closes. Returns the window that holds it.
    QMdiSubWindow *hostScreen(QWidget *screen);
    // The screens inside the panel now.
    QList<QWidget *> hostedScreens() const;
    // Closes the screens inside the panel (the main window's closing, while the data
    // file is still open for what they release).
    void closeHostedScreens();

    // The main window's unload: closes the screens inside the panel, then keeps the
    // picture shown last as Front.Jpg when an arrow changed it. The panel cannot be
    // closed otherwise.
    void unload();

protected:
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void showPicture(const QString &path);
    void updateArrows();
    void rescale();
    void hideEmptyHost();

    FrontPictures pictures_;
    QPixmap picture_;
    void placeControls();

    QLabel *image2_ = nullptr;
    QLabel *label5_ = nullptr;
    QWidget *strip_ = nullptr;
    GlyphLabel *label8_ = nullptr;
    GlyphLabel *label9_ = nullptr;
    bool saved_ = false;
    bool unloading_ = false;
    QPointer<QMdiArea> host_; // the hosted screens' area, shown while it holds one
};

} // namespace raridi::shell
