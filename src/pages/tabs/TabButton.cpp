/*
 * Paints a tab by hand and turns mouse input into four signals. Left clicks go through
 * QAbstractButton, while m_releaseModifiers holds the modifiers of the release for the clicked()
 * handler to pass on. The middle and right buttons are tracked here with one flag each, set by the
 * press and cleared by the release or by leaving the tab. The caption is fitted anew at each
 * paint, so a changed width needs no stored text to be updated.
 */
#include "TabButton.h"

#include "TabCaption.h"
#include "TabLayout.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {
constexpr int GlyphMargin = 4;  // from the left edge to the glyph
constexpr int GlyphSpacing = 4; // from the glyph to the caption
// Covers GlyphMargin, GlyphSpacing and 4 more pixels, which stay free at the right.
constexpr int CaptionReserve = 12;
const QColor DisabledCaption(128, 128, 128);
} // namespace

TTabButton::TTabButton(QObject *owner, QWidget *parent)
    : QAbstractButton(parent), m_owner(owner)
{
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    // A child hidden explicitly does not appear along with its parent; the tab has to be shown by
    // a call of its own.
    hide();
    // A click made through click() carries no modifiers, since the member is empty outside a
    // release.
    connect(this, &QAbstractButton::clicked, this,
            [this] { emit TabClick(this, m_releaseModifiers); });
    // deleteLater() puts the deletion off until control is back in the event loop, so the tab is
    // not destroyed in the middle of its owner's destruction.
    if (owner)
        connect(owner, &QObject::destroyed, this, &QObject::deleteLater);
}

void TTabButton::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    update();
}

void TTabButton::setGlyph(const QPixmap &glyph)
{
    m_glyph = glyph;
    update();
}

QString TTabButton::FittedCaption() const
{
    // Measured in layout pixels: a 36-pixel glyph with a device pixel ratio of 2 counts as 18.
    const int glyphWidth = m_glyph.isNull() ? 0 : qRound(m_glyph.deviceIndependentSize().width());
    const QFontMetrics metrics = fontMetrics();
    // A tab 120 wide with an 18-pixel glyph leaves 120 - 18 - 12 = 90 pixels for the text.
    return tabs::FitCaption(tabs::DisplayedCaption(m_caption), width() - glyphWidth - CaptionReserve,
                            [&metrics](const QString &text) { return metrics.horizontalAdvance(text); });
}

QSize TTabButton::sizeHint() const
{
    return {tabs::PreferredTabWidth, tabs::TabHeight};
}

void TTabButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool pressed = isDown() || isChecked();
    const int right = width() - 1;
    const int bottom = height() - 1;

    // No face: only the frame, the glyph and the caption cover the strip's background.
    painter.setPen(pressed ? m_dark : m_light);
    painter.drawLine(0, 0, right, 0);
    painter.drawLine(0, 0, 0, bottom);
    // Drawn second, so the right and bottom edges take the corner pixels they share with the left
    // and top ones.
    painter.setPen(pressed ? m_light : m_dark);
    painter.drawLine(right, 0, right, bottom);
    painter.drawLine(0, bottom, right, bottom);

    // Glyph and caption move one pixel right and down together while the tab is pressed.
    const int shift = pressed ? 1 : 0;
    int glyphWidth = 0;
    if (!m_glyph.isNull()) {
        const QSize size = m_glyph.deviceIndependentSize().toSize();
        glyphWidth = size.width();
        QPixmap glyph = m_glyph;
        if (!isEnabled()) {
            QStyleOption option;
            option.initFrom(this);
            glyph = style()->generatedIconPixmap(QIcon::Disabled, m_glyph, &option);
        }
        painter.drawPixmap(GlyphMargin + shift, (height() - size.height()) / 2 + shift, glyph);
    }

    const int captionLeft = GlyphMargin + glyphWidth + GlyphSpacing + shift;
    painter.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : DisabledCaption);
    painter.drawText(QRect(captionLeft, shift, width() - captionLeft, height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, FittedCaption());
}

void TTabButton::mousePressEvent(QMouseEvent *event)
{
    switch (event->button()) {
    case Qt::MiddleButton:
        // Accepted here and kept from the base class, which ignores buttons other than the left
        // one and so would let the event go on to the parent.
        m_middlePressed = true;
        event->accept();
        break;
    case Qt::RightButton:
        m_rightPressed = true;
        event->accept();
        break;
    default:
        QAbstractButton::mousePressEvent(event);
    }
}

void TTabButton::mouseReleaseEvent(QMouseEvent *event)
{
    const bool inside = rect().contains(event->position().toPoint());
    switch (event->button()) {
    case Qt::MiddleButton: {
        // Read and cleared before the signal goes out; after it no member is touched, as the tab
        // may be gone.
        const bool fire = m_middlePressed && inside;
        m_middlePressed = false;
        event->accept();
        if (fire)
            emit TabMiddleClick(this);
        break;
    }
    case Qt::RightButton: {
        const bool fire = m_rightPressed && inside;
        m_rightPressed = false;
        event->accept();
        if (fire)
            emit TabRightClick(this);
        break;
    }
    default: {
        // The click handler may close the page and with it this tab.
        const QPointer<TTabButton> alive(this);
        // Must be set before the base call, which emits clicked() from within and so runs the
        // TabClick handlers before it returns.
        m_releaseModifiers = event->modifiers();
        QAbstractButton::mouseReleaseEvent(event);
        if (alive)
            m_releaseModifiers = {};
    }
    }
}

void TTabButton::mouseMoveEvent(QMouseEvent *event)
{
    // While a button is held, moves outside the tab still arrive here. Coming back onto the tab
    // does not restore the flag, so the click stays cancelled.
    if (!rect().contains(event->position().toPoint())) {
        m_middlePressed = false;
        m_rightPressed = false;
    }
    QAbstractButton::mouseMoveEvent(event);
}

void TTabButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        // The base handling calls mousePressEvent(), which sets the flag again, so the second of
        // two quick middle or right clicks also counts on its release.
        QAbstractButton::mouseDoubleClickEvent(event); // a second press, nothing more
        return;
    }
    // The first click has already activated the page; the second one only reports the double
    // click and does not click again.
    event->accept();
    // Without the base call the button is not down, and the release that follows therefore gives
    // no clicked().
    emit TabDblClick(this);
}

void TTabButton::leaveEvent(QEvent *event)
{
    m_middlePressed = false;
    m_rightPressed = false;
    QAbstractButton::leaveEvent(event);
}
