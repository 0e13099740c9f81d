#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>
#include <QPointer>

// The button of one page on the tab strip: the page icon and the page title, a raised or
// pressed one-pixel frame, no face of its own (the strip's background shows through). The
// strip puts all tabs in one exclusive group, so one tab at a time is down (checked); a tab
// is drawn pressed while it is down or while the mouse holds it (isDown()).
//
// The left button clicks as any button does. The middle and right buttons report a click only
// when pressed and released on the tab; moving off the tab in between cancels it.
class TTabButton : public QAbstractButton
{
    Q_OBJECT
public:
    // `owner` is the page: the tab goes with it.
    TTabButton(QObject *owner, QWidget *parent);

    QObject *owner() const { return m_owner; }

    // The caption as given (every "&" doubled); it is shown with "&&" as one "&".
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);

    void setGlyph(const QPixmap &glyph);
    QPixmap Glyph() const { return m_glyph; }

    // The image of the page icon set on the glyph, for SetTabIcon.
    int IconIndex() const { return m_iconIndex; }
    void setIconIndex(int index) { m_iconIndex = index; }

    QColor DarkColour() const { return m_dark; }
    QColor LightColour() const { return m_light; }

    // The part of the shown caption that fits the tab's present width.
    QString FittedCaption() const;

    QSize sizeHint() const override;

signals:
    // Left click; `modifiers` are those of the release (Ctrl asks to close the page).
    void TabClick(TTabButton *tab, Qt::KeyboardModifiers modifiers);
    void TabDblClick(TTabButton *tab);
    void TabMiddleClick(TTabButton *tab);
    void TabRightClick(TTabButton *tab);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QPointer<QObject> m_owner;
    bool m_middlePressed = false;
    bool m_rightPressed = false;
    Qt::KeyboardModifiers m_releaseModifiers;
    QString m_caption;
    QPixmap m_glyph;
    int m_iconIndex = -1;
    QColor m_dark{96, 96, 96};
    QColor m_light{255, 251, 240};
};
