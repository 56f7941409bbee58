// The editing of an event's triggering: each method pushes one undo command.

#include "chronoboard.h"

#include <TarnelFramework/undoredo/chronoboard/triggering/triggering_commands.h>
#include <TarnelFramework/undoredo/undoredo.h>

// A null event is ignored, so nothing reaches the undo stack. The command is given the order id
// rather than the pointer, so it cannot hold on to an Event that is deleted later.
void Chronoboard::updateTriggeringTemporality(Event* event, Temporality::Value newTemporality)
{
    if (event != nullptr)
        UndoRedo::instance().push(new UpdateTriggeringTemporalityCommand(event->orderId(), newTemporality));
}

// No comparison with the current duration takes place here: passing the value already set still
// pushes a command.
void Chronoboard::updateTriggeringDuration(Event* event, qint64 duration)
{
    if (event != nullptr)
        UndoRedo::instance().push(new UpdateTriggeringDurationCommand(event->orderId(), duration));
}

void Chronoboard::updateTriggeringRandom(Event* event, bool random)
{
    if (event != nullptr)
        UndoRedo::instance().push(new UpdateTriggeringRandomCommand(event->orderId(), random));
}

// The minimum and the maximum travel in separate commands, so changing both ends of the range
// takes two pushes.
void Chronoboard::updateTriggeringRandomMin(Event* event, qint64 randomMin)
{
    if (event != nullptr)
        UndoRedo::instance().push(new UpdateTriggeringRandomMinCommand(event->orderId(), randomMin));
}

void Chronoboard::updateTriggeringRandomMax(Event* event, qint64 randomMax)
{
    if (event != nullptr)
        UndoRedo::instance().push(new UpdateTriggeringRandomMaxCommand(event->orderId(), randomMax));
}

void Chronoboard::updateTriggeringRepeat(Event* event, bool repeat)
{
    if (event != nullptr)
        UndoRedo::instance().push(new UpdateTriggeringRepeatCommand(event->orderId(), repeat));
}

// The interval is pushed whether or not repeat is on; neither method touches the other's value.
void Chronoboard::updateTriggeringRepeatInterval(Event* event, qint64 repeatInterval)
{
    if (event != nullptr)
        UndoRedo::instance().push(new UpdateTriggeringRepeatIntervalCommand(event->orderId(), repeatInterval));
}
