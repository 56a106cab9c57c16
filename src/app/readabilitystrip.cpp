/*
 * Lays out a wrapped note and a button side by side, and passes the readability last shown to a
 * callback when the button is clicked. showFor() stores that value, sets the texts and visibility,
 * then places both children by hand, as no layout object does it. heightFor() repeats the width
 * sums of resizeEvent(), so a change to one needs the other.
 */
#include "app/readabilitystrip.h"

#include <QPainter>
#include <QPushButton>

namespace {
constexpr int Padding = 4; // pixels round the note and the button
constexpr QRgb NoteColour = 0xA00000;

// The note's words, wrapped to the width, in a dark red that stands out from the controls.
class NoteText : public QWidget
{
public:
    using QWidget::QWidget;

    void setText(const QString &text)
    {
        m_text = text;
        update();
    }

    int heightFor(int width) const
    {
        // The 10000 only leaves room downwards, so that the width alone decides the wrapping.
        return fontMetrics()
                .boundingRect(QRect(0, 0, std::max(width, 1), 10000), Qt::TextWordWrap, m_text)
                .height();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QColor(NoteColour));
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, m_text);
    }

private:
    QString m_text;
};
} // namespace

QString ReadableGridCaption(const Readability &r, int across)
{
    if (r.Columns == across)
        return QStringLiteral("縦に %1 問にする").arg(r.Rows);
    return QStringLiteral("横に %1 問、縦に %2 問にする").arg(r.Columns).arg(r.Rows);
}

ReadabilityStrip::ReadabilityStrip(QWidget *parent)
    : QWidget(parent)
    , m_note(new NoteText(this))
    , m_button(new QPushButton(this))
{
    setObjectName(QStringLiteral("readabilityStrip"));
    m_note->setObjectName(QStringLiteral("readabilityNote"));
    m_button->setObjectName(QStringLiteral("readableGrid"));
    m_button->setAutoDefault(false);
    connect(m_button, &QPushButton::clicked, this, [this] {
        // Until setApply() has given a callback, a click does nothing.
        if (m_apply)
            m_apply(m_shown);
    });
    setAutoFillBackground(true);
    hide();
}

void ReadabilityStrip::showFor(const Readability &readability, int across)
{
    m_shown = readability;
    const QString note = ReadabilityNote(readability, across);
    // The cast holds because the constructor puts nothing but a NoteText in m_note.
    static_cast<NoteText *>(m_note)->setText(note);
    setAccessibleName(note);
    m_button->setVisible(readability.HasGrid());
    if (readability.HasGrid()) {
        m_button->setText(ReadableGridCaption(readability, across));
        // A screen reader hears why, with the button.
        m_button->setAccessibleDescription(note);
    }
    setVisible(!note.isEmpty());
    // A new caption can change the button's width while the strip keeps its size, and then Qt
    // sends no resize event. The handler ignores its argument, so null will do.
    resizeEvent(nullptr);
}

int ReadabilityStrip::heightFor(int width) const
{
    // isVisibleTo() counts the button even while the strip itself is hidden, so the height can be
    // asked for beforehand.
    const int buttonWidth
            = m_button->isVisibleTo(this) ? m_button->sizeHint().width() + Padding : 0;
    const int lines = 2 * m_note->fontMetrics().lineSpacing();
    const int noteHeight = std::max(
            static_cast<const NoteText *>(m_note)->heightFor(width - buttonWidth - 3 * Padding),
            lines);
    // With a line spacing of 15, a one-line note and a button 24 high, this gives max(30, 24) + 8
    // = 38.
    return std::max(noteHeight, m_button->sizeHint().height()) + 2 * Padding;
}

void ReadabilityStrip::resizeEvent(QResizeEvent *)
{
    const int buttonWidth = m_button->isVisibleTo(this) ? m_button->sizeHint().width() : 0;
    const int noteWidth = width() - buttonWidth - 3 * Padding;
    m_note->setGeometry(Padding, Padding, std::max(noteWidth, 1), height() - 2 * Padding);
    const int buttonHeight = m_button->sizeHint().height();
    m_button->setGeometry(width() - Padding - buttonWidth,
                          (height() - buttonHeight) / 2,
                          buttonWidth,
                          buttonHeight);
}
