/*
 * Runs QWidget's own resize handling before telling listeners through sizeChanged.
 */
#include "partwidget.h"

PartWidget::PartWidget(QWidget* parent)
    : QWidget(parent)
{}

PartWidget::~PartWidget() = default;

void PartWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Q_EMIT sizeChanged();
}
