/*
 * Runs a splitter tool on the canvas: it creates the input and output, keeps the output's value
 * type in line with the input's, fixes the size and paints the result. The constructor sets up
 * everything; afterwards a change of the input's resolved type is the trigger that updates the
 * output. Both IO pointers are observed through their destroyed signals and become null when the
 * object goes, so painting tests them before use.
 */
#include "splittercontroller.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <cassert>
#include <cmath>

#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/systemview/systemviewthemepalette.h>

namespace {
const QString s_splittercontroller_inputName = QStringLiteral("input");
const QString s_splittercontroller_outputName = QStringLiteral("output");
const QString s_splittercontroller_iconFamily = QStringLiteral("orvtools-icons");
const QChar s_splittercontroller_icon(0xE80E);
constexpr double s_splittercontroller_iconPointSize = 24;
// The icon is drawn a little left of the centre, as in the view.
constexpr double s_splittercontroller_iconOffset = 2;
constexpr double s_splittercontroller_minimumSize = 30;
constexpr double s_splittercontroller_minimumContentScale = 0.5;
} // namespace

// The input must be in place before the output is created, because the output's starting type is
// computed from it. Only a wildcard IO is accepted as input, since the resolved type and its
// change signal are taken from that class.
SplitterController::SplitterController(SystemViewToolInstance* instance)
    : SystemViewToolInstanceController(instance)
{
    setinstanceCornerResizingPreservesAspectRatio(true);
    setinstanceMinimumContentScale(s_splittercontroller_minimumContentScale);
    setinstanceMinimumSize(s_splittercontroller_minimumSize, s_splittercontroller_minimumSize);
    setinstanceSize(SIZE, SIZE);

    SystemViewIO* input = createInput(s_splittercontroller_inputName, IOValueType::WILDCARD_SINGLE_MAPPING, -1);
    if (auto* wildcard = qobject_cast<SystemViewWildcardIO*>(input)) {
        connect(wildcard, &SystemViewBaseIO::resolvedValueTypeChanged, this,
                &SplitterController::_updateOutputValueType);
        setinput(wildcard);
    }
    assert(_input != nullptr && "input");

    setoutput(createOutput(s_splittercontroller_outputName, _outputValueType(), -1));
}


// A null signal and a null slot drop every connection from the IO to this controller, so for the
// input both the type update and the destroyed handler go.
SplitterController::~SplitterController()
{
    // The base deletes the IOs: stop following them first.
    if (_input != nullptr)
        disconnect(_input, nullptr, this, nullptr);
    if (_output != nullptr)
        disconnect(_output, nullptr, this, nullptr);
}


// The destroyed connection moves with the pointer, so an input that has been replaced cannot later
// clear the new one. Setting the same value again emits nothing.
void SplitterController::setinput(SystemViewWildcardIO* value)
{
    if (_input == value)
        return;
    if (_input != nullptr)
        disconnect(_input, &QObject::destroyed, this, &SplitterController::_oninputDestroyed);
    _input = value;
    if (_input != nullptr)
        connect(_input, &QObject::destroyed, this, &SplitterController::_oninputDestroyed);
    Q_EMIT inputChanged();
}


void SplitterController::setoutput(SystemViewIO* value)
{
    if (_output == value)
        return;
    if (_output != nullptr)
        disconnect(_output, &QObject::destroyed, this, &SplitterController::_onoutputDestroyed);
    _output = value;
    if (_output != nullptr)
        connect(_output, &QObject::destroyed, this, &SplitterController::_onoutputDestroyed);
    Q_EMIT outputChanged();
}


// Only clears the pointer and tells listeners; the object is already being destroyed, so its
// members must not be used here.
void SplitterController::_oninputDestroyed()
{
    _input = nullptr;
    Q_EMIT inputChanged();
}


void SplitterController::_onoutputDestroyed()
{
    _output = nullptr;
    Q_EMIT outputChanged();
}


// Turns the unresolved wildcard into UNKNOWN, so the output never carries the wildcard type; any
// other resolved type passes through unchanged.
IOValueType::Value SplitterController::_outputValueType() const
{
    assert(_input != nullptr && "input");
    const IOValueType::Value resolved = _input->resolvedValueType();
    // An input linked to nothing has not resolved to a concrete type yet.
    return (resolved == IOValueType::WILDCARD_SINGLE_MAPPING) ? IOValueType::UNKNOWN : resolved;
}


void SplitterController::_updateOutputValueType()
{
    assert(_input != nullptr && "input");
    assert(_output != nullptr && "output");
    _output->setvalueType(_outputValueType());
}


// The scale alone decides the size: 0.5 gives 30 × 30, which is exactly the minimum size and
// minimum scale set in the constructor, and 2 gives 120 × 120.
QPair<QSizeF, double> SplitterController::getValidSizeAndContentScale(double width, double height,
                                                                       double contentScale)
{
    Q_UNUSED(width)
    Q_UNUSED(height)
    return qMakePair(QSizeF(SIZE * contentScale, SIZE * contentScale), contentScale);
}


void SplitterController::paintInstance(QPainter& painter, const SystemViewThemePalette& palette) const
{
    const SystemViewToolInstance* tool = instance();
    assert(tool != nullptr && "instance");
    const double w = tool->width();
    const double h = tool->height();
    const double contentScale = tool->contentScale();
    const QRectF box(0, 0, w, h);

    // Save and restore keep the pen, brush and antialiasing set for the disc from reaching the IO
    // painting below.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(palette.toolDefaultFillColor(), Qt::SolidPattern));
    painter.drawEllipse(box);

    QFont font(s_splittercontroller_iconFamily);
    // Point sizes are whole numbers here, so the scaled value is rounded up: at scale 0.7, 16.8
    // becomes 17.
    font.setPointSize(static_cast<int>(std::ceil(s_splittercontroller_iconPointSize * contentScale)));
    QPainterPath icon;
    icon.addText(QPointF(0, 0), font, QString(s_splittercontroller_icon));
    // Text is laid out from its baseline, so the glyph's own bounds are used to centre it. In a 60
    // × 60 box at scale 1, a glyph centred at (12, -9) moves by (16, 39) and ends centred at (28,
    // 30).
    icon.translate(box.center() - icon.boundingRect().center()
                   - QPointF(s_splittercontroller_iconOffset * contentScale, 0));
    painter.fillPath(icon, palette.textColor());
    painter.restore();

    // IO points keep their unscaled size.
    if (_input != nullptr)
        tool->paintIO(painter, palette, _input, QPointF(0, h / 2), 1.0);
    if (_output != nullptr)
        tool->paintIO(painter, palette, _output, QPointF(w, h / 2), 1.0);
}
