#include "launchruncontroller.h"

#include <QColor>
#include <QDebug>
#include <QFont>
#include <QPainter>


#include <TarnelFramework/document/views/systemsimulationcontext.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/systemview/systemviewthemepalette.h>

namespace {
constexpr double s_launchruncontroller_size = 80;
constexpr double s_launchruncontroller_barHeight = 4;
constexpr double s_launchruncontroller_discDiameter = 50;
const QColor s_launchruncontroller_barColor(120, 125, 134);
const QColor s_launchruncontroller_discColor(78, 81, 86);
} // namespace

LaunchRunController::LaunchRunController(SystemViewToolInstance* instance)
    : SystemViewToolInstanceController(instance)
{
    const QSizeF size(s_launchruncontroller_size, s_launchruncontroller_size);
    setinstanceSize(size);
    setinstanceMinimumSize(size);
    setinstanceMaximumSize(size);
    setHasTriggerOut(true);
}


LaunchRunController::~LaunchRunController() = default;


void LaunchRunController::sendNewSimulationContext()
{
    SystemViewTriggerIO* output = triggerOut();
    if (output == nullptr) {
        qWarning() << Q_FUNC_INFO << "warning: the tool has no trigger output";
        return;
    }
    qDebug() << "//TODO: Initialize a new context";
    qDebug() << "//TODO: Then send that context along an implusion on the output";
    output->setcurrentSimulationContext(SystemSimulationContext());
    output->write(QVariant(), SystemViewBaseIO::NO_TIMESTAMP);
}


void LaunchRunController::paintInstance(QPainter& painter, const SystemViewThemePalette& palette) const
{
    const double w = instanceWidth();
    const double h = instanceHeight();
    const SystemViewTriggerIO* output = triggerOut();
    const bool linked = (output != nullptr) && output->hasLinks();

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);

    painter.setBrush(linked ? palette.ioTrigger() : s_launchruncontroller_barColor);
    painter.drawRect(QRectF(w / 2, h / 2 - s_launchruncontroller_barHeight / 2, w / 2,
                            s_launchruncontroller_barHeight));

    if (output != nullptr)
        instance()->paintTrigger(painter, palette, linked, QPointF(w, h / 2), 1.0);

    const QRectF disc(w / 2 - s_launchruncontroller_discDiameter / 2, h / 2 - s_launchruncontroller_discDiameter / 2,
                      s_launchruncontroller_discDiameter, s_launchruncontroller_discDiameter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(s_launchruncontroller_discColor);
    painter.drawEllipse(disc);

    QFont font(QStringLiteral("Asap Condensed"));
    font.setPixelSize(14);
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(QColor(Qt::white));
    painter.drawText(disc, Qt::AlignCenter, tr("START"));
    painter.restore();
}
