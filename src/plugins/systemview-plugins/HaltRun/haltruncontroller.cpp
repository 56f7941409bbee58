#include "haltruncontroller.h"

#include <QColor>
#include <QDebug>
#include <QFont>
#include <QPainter>

#include <TarnelFramework/document/views/systemsimulationcontext.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/systemview/systemviewthemepalette.h>

namespace {
constexpr double s_haltruncontroller_size = 80;
constexpr double s_haltruncontroller_barHeight = 4;
constexpr double s_haltruncontroller_discDiameter = 50;
const QColor s_haltruncontroller_barColor(120, 125, 134);
const QColor s_haltruncontroller_discColor(78, 81, 86);
} // namespace

HaltRunController::HaltRunController(SystemViewToolInstance* instance)
    : SystemViewToolInstanceController(instance)
{
    const QSizeF size(s_haltruncontroller_size, s_haltruncontroller_size);
    setinstanceSize(size);
    setinstanceMinimumSize(size);
    setinstanceMaximumSize(size);
    setHasTriggerIn(true);
    if (triggerIn() != nullptr)
        connect(triggerIn(), &SystemViewBaseIO::written, this, &HaltRunController::_onTriggerInWritten);
}


HaltRunController::~HaltRunController() = default;


void HaltRunController::_onTriggerInWritten()
{
    const SystemViewTriggerIO* input = triggerIn();
    if (input == nullptr) {
        qWarning() << Q_FUNC_INFO << "warning: the tool has no trigger input";
        return;
    }
    SystemSimulationContext context = input->currentSimulationContext();
    context.logEntry(QStringLiteral("End of simulation"));
    qInfo().noquote() << "Simulation" << context.uuid() << "ended";
    qInfo().noquote() << "Report:";
    const QStringList lines = context.getLogRepport();
    for (const QString& line : lines)
        qInfo().noquote() << line;
}


void HaltRunController::paintInstance(QPainter& painter, const SystemViewThemePalette& palette) const
{
    const double w = instanceWidth();
    const double h = instanceHeight();
    const SystemViewTriggerIO* input = triggerIn();
    const bool linked = (input != nullptr) && input->hasLinks();

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);

    painter.setBrush(linked ? palette.ioTrigger() : s_haltruncontroller_barColor);
    painter.drawRect(QRectF(0, h / 2 - s_haltruncontroller_barHeight / 2, w / 2, s_haltruncontroller_barHeight));

    const QRectF disc(w / 2 - s_haltruncontroller_discDiameter / 2, h / 2 - s_haltruncontroller_discDiameter / 2,
                      s_haltruncontroller_discDiameter, s_haltruncontroller_discDiameter);
    painter.setBrush(s_haltruncontroller_discColor);
    painter.drawEllipse(disc);

    QFont font(QStringLiteral("Asap Condensed"));
    font.setPixelSize(14);
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(QColor(Qt::white));
    painter.drawText(disc, Qt::AlignCenter, tr("END"));

    if (input != nullptr)
        instance()->paintTrigger(painter, palette, linked, QPointF(0, h / 2), 1.0);
    painter.restore();
}
