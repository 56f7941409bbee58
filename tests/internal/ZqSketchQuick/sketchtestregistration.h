/*
 * Gives tests one call that registers the kit's QML types, and pulls in the headers of the C++
 * classes they handle directly. The call has to come before a scene importing ZqSketchQuick is
 * loaded, because the import is resolved when the component is compiled; tst_SketchComboPopup
 * makes it in initTestCase(), which QtTest runs ahead of the test functions.
 */
#ifndef SKETCHTESTREGISTRATION_H
#define SKETCHTESTREGISTRATION_H

#include <ZqSketchQuick/controls/sketchquickbuttons.h>
#include <ZqSketchQuick/controls/sketchquickcombobox.h>
#include <ZqSketchQuick/controls/sketchquickcomboboxpopup.h>
#include <ZqSketchQuick/controls/sketchtextarea.h>
#include <ZqSketchQuick/controls/sketchtextfield.h>
#include <ZqSketchQuick/misc/sketchfliptransform.h>
#include <ZqSketchQuick/misc/sketchutils.h>
#include <ZqSketchQuick/shapes/sketchborderposition.h>
#include <ZqSketchQuick/shapes/sketchlineprimitive.h>
#include <ZqSketchQuick/shapes/sketchovalprimitive.h>
#include <ZqSketchQuick/shapes/sketchrectangleprimitive.h>
#include <ZqSketchQuick/shapes/sketchshadowrectangleprimitive.h>
#include <ZqSketchQuick/styles/sketchlayerstyle.h>
#include <ZqSketchQuick/styles/sketchtextbehaviour.h>
#include <ZqSketchQuick/styles/sketchtextstyle.h>
#include <ZqSketchQuick/text/sketchtextmetrics.h>
#include <ZqSketchQuick/tooltips/sketchsharedtooltip.h>
#include <ZqSketchQuick/zqsketchquick.h>

// The kit known to the tests' engines as the framework's start-up makes it
// known.
inline void registerSketchTestTypes()
{
    ZqSketchQuick::registerTypes(true);
}

#endif // SKETCHTESTREGISTRATION_H
