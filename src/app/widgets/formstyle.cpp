#include "app/widgets/formstyle.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QStyleOptionViewItem>
#include <QWidget>

#include <algorithm>

namespace {
const char *const StyleName = "FormStyle";

// The bar's groove, thumb and the two page areas beside the thumb. Only horizontal bars
// are laid out here; others keep the desktop's layout.
struct BarParts
{
    QRect Groove, Thumb, SubPage, AddPage;
};

BarParts barParts(const QStyle *base, const QStyleOptionSlider *bar, const QWidget *widget)
{
    BarParts parts;
    parts.Groove
            = base->subControlRect(QStyle::CC_ScrollBar, bar, QStyle::SC_ScrollBarGroove, widget);
    const QRect &groove = parts.Groove;
    // Square, as wide as the desktop's bars are thick, and never more than half the track.
    const int thickness = base->pixelMetric(QStyle::PM_ScrollBarExtent, bar, widget);
    const int side = std::max(1, std::min({thickness, groove.height(), groove.width() / 2}));
    const int left = groove.left()
                     + QStyle::sliderPositionFromValue(bar->minimum,
                                                       bar->maximum,
                                                       bar->sliderPosition,
                                                       groove.width() - side,
                                                       bar->upsideDown);
    parts.Thumb = QRect(left, groove.top() + (groove.height() - side) / 2, side, side);
    parts.SubPage = QRect(groove.left(), groove.top(), left - groove.left(), groove.height());
    parts.AddPage
            = QRect(left + side, groove.top(), groove.right() + 1 - (left + side), groove.height());
    return parts;
}

// A button given a colour of its own; the others keep the desktop's face.
bool ownFace(const QWidget *widget)
{
    return widget && widget->palette().isBrushSet(QPalette::Active, QPalette::Button);
}

const QStyleOptionSlider *horizontalBar(QStyle::ComplexControl control,
                                        const QStyleOptionComplex *option)
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    return control == QStyle::CC_ScrollBar && bar && bar->orientation == Qt::Horizontal ? bar
                                                                                        : nullptr;
}
} // namespace

FormStyle *FormStyle::of(QWidget *window)
{
    if (auto *style
        = window->findChild<FormStyle *>(QLatin1String(StyleName), Qt::FindDirectChildrenOnly))
        return style;
    auto *style = new FormStyle;
    style->setObjectName(QLatin1String(StyleName));
    style->setParent(window);
    return style;
}

QRect FormStyle::subControlRect(ComplexControl control,
                                const QStyleOptionComplex *option,
                                SubControl subControl,
                                const QWidget *widget) const
{
    if (const QStyleOptionSlider *bar = horizontalBar(control, option)) {
        switch (subControl) {
        case SC_ScrollBarSlider:
            return barParts(baseStyle(), bar, widget).Thumb;
        case SC_ScrollBarSubPage:
            return barParts(baseStyle(), bar, widget).SubPage;
        case SC_ScrollBarAddPage:
            return barParts(baseStyle(), bar, widget).AddPage;
        default:
            break;
        }
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

QStyle::SubControl FormStyle::hitTestComplexControl(ComplexControl control,
                                                    const QStyleOptionComplex *option,
                                                    const QPoint &pos,
                                                    const QWidget *widget) const
{
    if (const QStyleOptionSlider *bar = horizontalBar(control, option)) {
        // Above and below the square thumb is still the thumb.
        const BarParts parts = barParts(baseStyle(), bar, widget);
        if (parts.Groove.contains(pos) && pos.x() >= parts.Thumb.left()
            && pos.x() <= parts.Thumb.right())
            return SC_ScrollBarSlider;
        if (parts.SubPage.contains(pos))
            return SC_ScrollBarSubPage;
        if (parts.AddPage.contains(pos))
            return SC_ScrollBarAddPage;
    }
    return QProxyStyle::hitTestComplexControl(control, option, pos, widget);
}

int FormStyle::styleHint(StyleHint hint,
                         const QStyleOption *option,
                         const QWidget *widget,
                         QStyleHintReturn *returnData) const
{
    // A click beside the thumb pages by one; it never makes the thumb jump to the click.
    if (hint == SH_ScrollBar_LeftClickAbsolutePosition)
        return false;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QRect FormStyle::subElementRect(SubElement element,
                                const QStyleOption *option,
                                const QWidget *widget) const
{
    // Inside the frame and the focus ring (a themed face's border is no wider).
    if (element == SE_PushButtonContents && qstyleoption_cast<const QStyleOptionButton *>(option))
        return option->rect.adjusted(2, 2, -2, -2);
    return QProxyStyle::subElementRect(element, option, widget);
}

FittedText FormStyle::buttonCaption(const QFont &font, const QRect &contents, const QString &text)
{
    return FitText(font, contents, Qt::AlignCenter | Qt::TextShowMnemonic, text);
}

void FormStyle::drawPrimitive(PrimitiveElement element,
                              const QStyleOption *option,
                              QPainter *painter,
                              const QWidget *widget) const
{
    if (element != PE_PanelButtonCommand || !ownFace(widget)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QColor face = option->palette.color(QPalette::Button);
    const bool pressed = option->state & (State_Sunken | State_On);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    const QRect outer = option->rect.adjusted(0, 0, -1, -1);
    painter->fillRect(option->rect.adjusted(1, 1, -1, -1), pressed ? face.darker(115) : face);
    painter->setPen(face.darker(option->state & State_Enabled ? 190 : 130));
    painter->drawRect(outer);
    if (option->state & State_HasFocus) {
        painter->setPen(option->palette.color(QPalette::Highlight));
        painter->drawRect(outer.adjusted(1, 1, -1, -1));
    }
    painter->restore();
}

void FormStyle::drawControl(ControlElement element,
                            const QStyleOption *option,
                            QPainter *painter,
                            const QWidget *widget) const
{
    // A themed style (Windows Vista and later) draws a button's bevel from the theme and
    // never asks for the panel; the face is ours on every desktop.
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (element == CE_PushButtonBevel && button && !(button->features & QStyleOptionButton::Flat)
        && ownFace(widget)) {
        drawPrimitive(PE_PanelButtonCommand, option, painter, widget);
        return;
    }
    // A selected row in the palette's highlight, with the focus or without: themed styles
    // paint their own, a pale grey without it. The row is then drawn as a plain one in the
    // highlight's text colour.
    const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option);
    if (element == CE_ItemViewItem && item && (item->state & State_Selected)) {
        const QPalette::ColorGroup group
                = item->state & State_Enabled ? QPalette::Active : QPalette::Disabled;
        QStyleOptionViewItem plain(*item);
        plain.state &= ~(State_Selected | State_MouseOver);
        plain.palette.setBrush(QPalette::Text,
                               item->palette.brush(group, QPalette::HighlightedText));
        painter->fillRect(item->rect, item->palette.brush(group, QPalette::Highlight));
        QProxyStyle::drawControl(element, &plain, painter, widget);
        return;
    }
    if (element == CE_PushButtonLabel && button && button->icon.isNull()) {
        const FittedText caption = buttonCaption(
                widget ? widget->font() : painter->font(), option->rect, button->text);
        painter->save();
        painter->setFont(caption.Font);
        drawItemText(painter,
                     option->rect,
                     caption.Flags,
                     option->palette,
                     option->state & State_Enabled,
                     caption.Text,
                     QPalette::ButtonText);
        painter->restore();
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}
