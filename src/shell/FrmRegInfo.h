#pragma once
// The front-picture panel: a large picture in the main window's working area, chosen
// among the files of the folder Front with two arrows; the picture shown last is kept
// as Front.Jpg in the home folder and shown again at the next start.

#include "shell/ModRegInfo.h"

#include <QLabel>
#include <QWidget>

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

protected:
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void showPicture(const QString &path);
    void updateArrows();
    void rescale();

    FrontPictures pictures_;
    QPixmap picture_;
    QLabel *image2_ = nullptr;
    GlyphLabel *label8_ = nullptr;
    GlyphLabel *label9_ = nullptr;
    bool saved_ = false;
};

} // namespace raridi::shell
