/*
 * Builds Tab chains for the windows: each widget in the given order is replaced by its Tab steps,
 * and consecutive steps are linked pair by pair with QWidget::setTabOrder. The layout form first
 * flattens the layout, nested layouts included, into that order.
 */
#include "ui/Clavier.h"

#include <QKeyEvent>
#include <QLayout>
#include <QWidget>

namespace {

// A widget is a step when Tab can give it focus and it hands its focus to no proxy.
bool PrendTabulation(const QWidget* w) {
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy();
}

// The widget itself, or the widgets inside it that Tab reaches (but not the
// parts of a widget that does, such as a combo box's own edit).
QList<QWidget*> Etapes(QWidget* w) {
    if (PrendTabulation(w))
        return {w};
    QList<QWidget*> etapes;
    for (QWidget* enfant : w->findChildren<QWidget*>()) {
        if (!PrendTabulation(enfant))
            continue;
        bool dansUneEtape = false;
        // A child with an ancestor below w that already takes Tab belongs to that ancestor's step
        // and is left out.
        for (QWidget* p = enfant->parentWidget(); p && p != w; p = p->parentWidget())
            dansUneEtape = dansUneEtape || PrendTabulation(p);
        if (!dansUneEtape)
            etapes.append(enfant);
    }
    return etapes;
}

// Spacers are neither widgets nor layouts and are skipped.
void WidgetsDe(const QLayout* disposition, QList<QWidget*>& widgets) {
    for (int i = 0; i < disposition->count(); ++i) {
        QLayoutItem* element = disposition->itemAt(i);
        if (element->widget())
            widgets.append(element->widget());
        else if (element->layout())
            WidgetsDe(element->layout(), widgets);
    }
}

}  // namespace

void OrdonnerTabulation(const QList<QWidget*>& ordre) {
    QWidget* precedent = nullptr;
    for (QWidget* w : ordre) {
        for (QWidget* etape : Etapes(w)) {
            if (precedent)
                QWidget::setTabOrder(precedent, etape);
            precedent = etape;
        }
    }
}

void OrdonnerTabulation(const QLayout* disposition, const QList<QWidget*>& apres) {
    QList<QWidget*> ordre;
    WidgetsDe(disposition, ordre);
    OrdonnerTabulation(ordre + apres);
}

bool ToucheMenuContextuel(const QKeyEvent* touche) {
    return touche->key() == Qt::Key_F10 && touche->modifiers() == Qt::ShiftModifier;
}
