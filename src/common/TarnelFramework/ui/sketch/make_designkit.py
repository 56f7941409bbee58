#!/usr/bin/env python3
"""Writes the generated files of the design kit "Tarnel.UI.Sketch".

Every family of the kit (graphic symbols, push buttons, popups, error messages, the
slider and the scroll bar) shares one fixed layout; the tables below give each member's
values and the writers turn them into one QML file per member under
qml/Tarnel/UI/Sketch/, draw the artwork they use under resources/Tarnel/UI/Sketch/images/
and list everything in tarnelframework_uisketch.cmake. The theme, the font loaders and
the wrappers of "Tarnel.UI.Sketch.impl" are written by hand. The generated files are
committed; run this script again after changing a table:

    python3 make_designkit.py

It checks that every theme colour it names exists and that every glyph it writes is in
the icon fonts' configurations.
"""

import json
import os
import re
import sys
import uuid

import pngdraw as draw

HERE = os.path.dirname(os.path.abspath(__file__))
FRAMEWORK = os.path.dirname(os.path.dirname(HERE))
QML_DIR = os.path.join(FRAMEWORK, 'qml', 'Tarnel', 'UI', 'Sketch')
IMAGES_REL = 'resources/Tarnel/UI/Sketch/images'
IMAGES_DIR = os.path.join(FRAMEWORK, *IMAGES_REL.split('/'))
THEME_FILE = os.path.join(QML_DIR, 'TarnelUISketchTheme.qml')
CMAKE_FILE = os.path.join(FRAMEWORK, 'tarnelframework_uisketch.cmake')
ICON_FONTS = {
    'orvtarnel-icons': os.path.join(FRAMEWORK, 'resources', 'fonts', 'orvtarnel-icons', 'config.json'),
    'orvsystem-icons': os.path.join(FRAMEWORK, 'resources', 'fonts', 'orvsystem-icons', 'config.json'),
}
# The design's exact float values.
W08 = '0.7999999523162842'
LH72 = '7.1999996'

THEME_COLORS = set(re.findall(r'readonly property color (\w+):', open(THEME_FILE).read()))
THEME_STYLES = set(re.findall(r'readonly property SketchTextStyle (\w+):', open(THEME_FILE).read()))
THEME_VALUES = dict(re.findall(r'readonly property color (\w+): "(#[0-9A-Fa-f]{6})"', open(THEME_FILE).read()))

GLYPHS_USED = set()
IMAGES = {}       # file name -> canvas
FILES = []        # generated QML file names


def col(value):
    """A colour: a theme member or a literal."""
    if value.startswith('#') or value == 'transparent':
        return '"%s"' % value
    if value not in THEME_COLORS:
        sys.exit('unknown theme colour: %s' % value)
    return 'TarnelUISketchTheme.' + value


def hexcol(value):
    """The literal value of a theme colour, for the artwork."""
    if value.startswith('#'):
        return value
    return THEME_VALUES[value]


def glyph_text(font, code):
    GLYPHS_USED.add((font, code))
    return '"\\u%04x"' % code


def image(owner, layer, width, height, painter):
    """Draws an image once and returns its resource URL."""
    name = '%s__%s.png' % (layer, uuid.uuid5(uuid.NAMESPACE_URL, 'tarnel-designkit:%s/%s' % (owner, layer)))
    if name not in IMAGES:
        canvas = draw.Canvas(width, height)
        painter(canvas)
        IMAGES[name] = canvas
    return 'qrc:/%s/%s' % (IMAGES_REL, name)


def indent(lines, level=1):
    return ['    ' * level + line if line else '' for line in lines]


def block(head, body):
    return [head + ' {'] + indent(body) + ['}']


def write_qml(name, imports, root_lines, comment):
    text = '\n'.join(imports) + '\n\n' + '// ' + comment + '\n' + '\n'.join(root_lines) + '\n'
    with open(os.path.join(QML_DIR, name + '.qml'), 'w') as out:
        out.write(text)
    FILES.append(name)


def fmt(value):
    if isinstance(value, float):
        return repr(value).rstrip('0').rstrip('.') if '.' in repr(value) else repr(value)
    return str(value)


# ----------------------------------------------------------------------------------------
# Artwork painters (the design's images; ours are drawn here)

def paint_frame(fill, border=None, shadow='#000000', margins=(3, 5, 4, 4), radius=3, border_width=1.0):
    """A panel with a soft shadow: margins are top, bottom, left, right around the panel."""
    top, bottom, left, right = margins

    def painter(canvas):
        w = canvas.width - left - right
        h = canvas.height - top - bottom
        if shadow:
            canvas.shadow(left, top, w, h, radius, min(top, left, right, bottom), draw.rgba(shadow, 0.35))
        canvas.fill(draw.rounded_rect(left, top, w, h, radius), draw.rgba(fill))
        if border:
            canvas.fill(draw.ring(left, top, w, h, radius, border_width), draw.rgba(border))
    return painter


def paint_rect(fill, radius=0.0, alpha=1.0):
    return lambda canvas: canvas.fill(draw.rounded_rect(0, 0, canvas.width, canvas.height, radius),
                                      draw.rgba(fill, alpha))


def paint_check(color):
    return lambda canvas: canvas.fill(draw.polyline([(1.5, 5.5), (5, 9), (12.5, 1.5)], 2.2), draw.rgba(color))


def paint_warning(canvas):
    canvas.fill(draw.triangle((7, 0), (14, 12), (0, 12)), draw.rgba('#ff0000'))
    canvas.fill(draw.polyline([(7, 4), (7, 7.5)], 1.6), draw.rgba('#ffffff'))
    canvas.fill(draw.disc(7, 9.8, 0.9), draw.rgba('#ffffff'))


def paint_loader(canvas):
    canvas.fill(draw.arc(11.5, 11, 9, 2.5, 0, 360), draw.rgba('#9f9f9f', 0.35))
    canvas.fill(draw.arc(11.5, 11, 9, 2.5, -90, 100), draw.rgba('#f39200'))


def paint_search(color):
    def painter(canvas):
        canvas.fill(draw.arc(5.5, 5.5, 4.2, 1.6, 0, 360), draw.rgba(color))
        canvas.fill(draw.polyline([(8.7, 8.7), (12.8, 12.8)], 1.8), draw.rgba(color))
    return painter


def paint_books(canvas):
    for i, x in enumerate((1, 6, 11)):
        canvas.fill(draw.rounded_rect(x, 1 + i, 4, 14 - i, 0.8), draw.rgba('#ffffff'))


def paint_track(color, margins=(0, 0, 0, 0)):
    def painter(canvas):
        h = canvas.height
        canvas.fill(draw.rounded_rect(0, 0, canvas.width, h, h / 2.0), draw.rgba(color))
    return painter


def paint_knob(fill, margins):
    top, bottom, left, right = margins

    def painter(canvas):
        w = canvas.width - left - right
        h = canvas.height - top - bottom
        canvas.fill(draw.disc(left + w / 2.0, top + h / 2.0 + 0.8, w / 2.0), draw.rgba('#000000', 0.3))
        canvas.fill(draw.disc(left + w / 2.0, top + h / 2.0, w / 2.0), draw.rgba(fill))
    return painter


def paint_pill(fill, alpha=1.0):
    return lambda canvas: canvas.fill(draw.rounded_rect(0, 0, canvas.width, canvas.height, canvas.height / 2.0),
                                      draw.rgba(fill, alpha))


def paint_plus_disc(fill, sign):
    def painter(canvas):
        r = canvas.width / 2.0
        canvas.fill(draw.disc(r, r, r), draw.rgba(fill))
        canvas.fill(draw.polyline([(r - r / 2, r), (r + r / 2, r)], 1.6), draw.rgba(sign))
        canvas.fill(draw.polyline([(r, r - r / 2), (r, r + r / 2)], 1.6), draw.rgba(sign))
    return painter


def paint_puzzle(color, alpha=1.0):
    def painter(canvas):
        canvas.fill(draw.rounded_rect(4, 7, 14, 13, 2), draw.rgba(color, alpha))
        canvas.fill(draw.disc(11, 6, 3), draw.rgba(color, alpha))
        canvas.fill(draw.disc(19, 13.5, 3), draw.rgba(color, alpha))
    return painter


# ----------------------------------------------------------------------------------------
# Graphic symbols: a plain Item holding the design's layers

SKETCH_IMPORTS = ['import QtQuick 2.15', 'import ZqSketchQuick 1.0', 'import Tarnel.UI.Sketch 1.0']


def geometry(spec):
    """Position lines: 'fills', (x, y, w, h) or a list of raw lines."""
    if spec == 'fills':
        return ['anchors.fill: parent']
    if isinstance(spec, tuple):
        x, y, w, h = spec
        lines = []
        if x:
            lines.append('x: %s' % fmt(x))
        if y:
            lines.append('y: %s' % fmt(y))
        return lines + ['width: %s' % fmt(w), 'height: %s' % fmt(h)]
    return list(spec)


def rect_layer(name, where, fill, radius=3, border=None, opacity=None, extra=()):
    style = ['fillColor: %s' % col(fill)]
    if border:
        color, width, position = border
        style += ['borderColor: %s' % col(color), 'borderWidth: %s' % width,
                  'borderPosition: SketchBorderPosition.%s' % position]
    else:
        style.append('borderWidth: 0')
    if opacity is not None:
        style.append('opacity: %s' % opacity)
    body = ['id: %s' % name, 'objectName: "%s"' % name] + geometry(where)
    if radius:
        body.append('radius: %s' % radius)
    body += list(extra)
    body += block('layerStyle: SketchLayerStyle', style)
    return block('SketchRectangle', body)


def oval_layer(name, where, fill):
    body = ['id: %s' % name, 'objectName: "%s"' % name] + geometry(where)
    body += block('layerStyle: SketchLayerStyle', ['fillColor: %s' % col(fill), 'borderWidth: 0'])
    return block('SketchOval', body)


def glyph_layer(name, where, font, size, code, color):
    body = ['id: %s' % name, 'objectName: "%s"' % name] + geometry(where)
    body += ['text: %s' % glyph_text(font, code)]
    body += block('textStyle: SketchTextStyle', [
        'color: %s' % col(color),
        'font: Qt.font({ family: "%s", pixelSize: %d })' % (font, size),
        'horizontalAlignment: Text.AlignHCenter',
        'verticalAlignment: Text.AlignVCenter'])
    return block('SketchText', body)


def image_layer(kind, name, where, source, insets=None, extra=()):
    """kind: SketchBorderImage, SketchImage or SketchSimpleImage; insets top, bottom, left, right."""
    body = ['id: %s' % name, 'objectName: "%s"' % name] + geometry(where) + ['source: "%s"' % source]
    if insets:
        for side, value in zip(('topInset', 'bottomInset', 'leftInset', 'rightInset'), insets):
            if value:
                body.append('%s: %s' % (side, fmt(value)))
    body += list(extra)
    return block(kind, body)


def symbol(name, size, layers, aliases=(), comment=None):
    width, height = size
    body = ['id: root', '']
    for alias in aliases:
        body.append('property alias %s: %s' % (alias, alias))
    if aliases:
        body.append('')
    body += ['implicitWidth: %s' % fmt(width), 'implicitHeight: %s' % fmt(height)]
    for layer in layers:
        body.append('')
        body += layer
    write_qml(name, SKETCH_IMPORTS, block('Item', body), comment or 'Design symbol "%s".' % name)


def inset_image_size(size, insets):
    top, bottom, left, right = insets
    return (int(round(size[0] - left - right)), int(round(size[1] - top - bottom)))


def bordered(owner, layer, size, insets, painter, where='fills'):
    """A border image layer filling the symbol less (negative) insets."""
    w, h = inset_image_size(size, insets)
    return image_layer('SketchBorderImage', layer, where, image(owner, layer, w, h, painter), insets)


def write_symbols():
    white, dark = 'orvColorWhite', 'orvGreyGrey7bisDark1Bkg2'
    icon16 = ('orvtarnel-icons', 16, 0xE806, 'orvGreyGrey4I1')

    symbol('UIElementsBackgroundDefaultBackground', (24, 24), [rect_layer('defaultBackground', 'fills', white)])
    symbol('UIElementsBackgroundDefaultBackgroundDark', (24, 24), [rect_layer('defaultBackground', 'fills', dark)])
    symbol('UIElementsBackgroundDefaultBackgroundI2', (24, 24), [glyph_layer('defaultText', 'fills', *icon16)],
           ['defaultText'])
    symbol('UIElementsBackgroundDisabledBackground', (24, 24), [rect_layer(
        'line', ['anchors.left: parent.left', 'anchors.right: parent.right', 'anchors.bottom: parent.bottom',
                 'height: 1'], 'orvGreyGrey6Disconnected', radius=0)])
    symbol('UIElementsBackgroundDisabledBackgroundDark', (24, 24),
           [rect_layer('disabledBackground', 'fills', 'orvGreyGrey7Dark1Bkg')])
    symbol('UIElementsBackgroundErrorBackground', (24, 24), [rect_layer(
        'errorBackground', 'fills', white, border=('orvColorErrorOrv', 1, 'Inside'))])
    symbol('UIElementsBackgroundErrorBackgroundDark', (24, 24), [rect_layer(
        'errorBackground', 'fills', 'orvGreyGrey8DarkBkgOver', border=('orvColorErrorOrv', 1, 'Inside'))])
    name = 'UIElementsBackgroundFocusedBackground'
    symbol(name, (24, 24), [bordered(name, 'focusedBackground', (24, 24), (-3, -3, -3, -3),
                                     paint_frame('#ffffff', '#f39200', margins=(3, 3, 3, 3)))], ['focusedBackground'])
    symbol('UIElementsBackgroundFocusedBackgroundDark', (24, 24),
           [rect_layer('focusedBackground', 'fills', 'orvGreyGrey8DarkBkgOver')])
    symbol('UIElementsBackgroundFocusedBackgroundDarkSquare', (24, 24),
           [rect_layer('focusedBackground', 'fills', 'orvGreyGrey8DarkBkgOver', radius=0)])
    for suffix, fill, search in (('', 'missingSwatchC7C7C8', '#4e5156'), ('Dark', 'missingSwatch1C1D26', '#9f9f9f')):
        name = 'UIElementsBackgroundHoveredBackground' + suffix
        symbol(name, (24, 24), [
            rect_layer('defaultBackground', 'fills', fill, opacity=0.25),
            image_layer('SketchSimpleImage', 'iconSearch', ['anchors.right: parent.right', 'anchors.rightMargin: 5',
                                                            'y: 5', 'width: 14', 'height: 14'],
                        image(name, 'iconSearch', 14, 14, paint_search(search)))],
            ['defaultBackground', 'iconSearch'])
    name = 'UIElementsBackgroundLibraryButton'
    symbol(name, (104, 38), [
        bordered(name, 'defaultBackground', (104, 38), (-5, -7, -6, -6), paint_frame('#373940', margins=(5, 7, 6, 6))),
        image_layer('SketchImage', 'combinedShape', (15.5, 11.5, 17, 15), image(name, 'combinedShape', 17, 16, paint_books),
                    (-0.5, -0.5, -0.5, 0.5))],
        ['defaultBackground', 'combinedShape'])
    name = 'UIElementsBackgroundMenuBackground'
    symbol(name, (24, 24), [bordered(name, 'focusFeedback', (24, 24), (-3, -5, -4, -4), paint_frame('#ffffff'))],
           ['focusFeedback'])
    symbol('UIElementsBackgroundMiniDefaultBackground', (18, 18), [glyph_layer('defaultText', 'fills', *icon16)],
           ['defaultText'])
    symbol('UIElementsBackgroundMiniDisabledBackground', (18, 18), [rect_layer(
        'line', ['anchors.left: parent.left', 'anchors.right: parent.right', 'anchors.bottom: parent.bottom',
                 'height: 1'], 'orvGreyGrey6Disconnected', radius=0)])
    for name, layer, insets, fill in (
            ('UIElementsBackgroundOpenedBackground', 'defaultBackground', (-3, -5, -4, -4), '#ffffff'),
            ('UIElementsBackgroundOpenedBackgroundDark', 'defaultBackground', (-3, -5, -4, -4), '#212431'),
            ('UIElementsBackgroundOpenedBackgroundShadow', 'focusedBackground', (-3, -3, -3, -3), '#ffffff'),
            ('UIElementsBackgroundPopupBackground', 'focusedBackground', (-3, -5, -4, -4), '#f8f8f8'),
            ('UIElementsBackgroundPopupBackgroundDark', 'focusedBackground', (-3, -5, -4, -4), '#2e3037')):
        margins = tuple(-v for v in insets)
        symbol(name, (24, 24), [bordered(name, layer, (24, 24), insets, paint_frame(fill, margins=margins))], [layer])
    name = 'UIElementsBackgroundRectangularColorButton'
    symbol(name, (24, 24), [
        bordered(name, 'defaultBackground', (24, 24), (-2, -2, -2, -2), paint_frame('#ffffff', margins=(2, 2, 2, 2))),
        rect_layer('colorRectangle', ['anchors.fill: parent', 'anchors.margins: 1'], '#F39200', radius=2)],
        ['defaultBackground', 'colorRectangle'])
    symbol('UIElementsBackgroundReplyDefaultBackground', (24, 24),
           [rect_layer('defaultBackground', 'fills', 'orvGreyGrey0LightPopupBackground')])
    full_width = ['anchors.left: parent.left', 'anchors.right: parent.right', 'height: 2']
    name = 'UIElementsBackgroundSliderDefaultBackground'
    symbol(name, (130, 2), [image_layer('SketchBorderImage', 'defaultBackground', full_width,
                                        image(name, 'defaultBackground', 130, 2, paint_rect('#4e5156')))],
           ['defaultBackground'])
    name = 'UIElementsBackgroundSliderDisabledBackground'
    symbol(name, (130, 2), [image_layer('SketchBorderImage', 'disabledBackground', full_width,
                                        image(name, 'disabledBackground', 130, 2, paint_rect('#4e5156')),
                                        extra=['opacity: 0.4'])], ['disabledBackground'])
    for name, layer, fill in (('UIElementsBackgroundSliderDefaultProgress', 'defaultProgress', '#9f9f9f'),
                              ('UIElementsBackgroundSliderDisabledProgress', 'disabledProgress', '#4e5156')):
        # The filled part follows the slider's value: it spans the width it is given.
        symbol(name, (130, 2), [image_layer('SketchImage', layer, full_width,
                                            image(name, layer, 130, 2, paint_rect(fill)))], [layer])
    arrow = ('orvtarnel-icons', 14, 0xE800)
    for name, layer, color, checked in (
            ('UIElementsBackgroundTogglePopupDefaultBackground', 'defaultndicator', 'orvGreyGrey6', None),
            ('UIElementsBackgroundTogglePopupDisabledBackground', 'disabledndicator', 'orvGreyGrey6', None),
            ('UIElementsBackgroundTogglePopupCheckedDefaultBackground', 'disabledndicator', 'orvGreyGrey6',
             'orvGreyGrey1TextfieldBkg'),
            ('UIElementsBackgroundTogglePopupDarkDefaultBackground', 'defaultndicator', 'orvGreyGrey4InspectorPressed',
             None),
            ('UIElementsBackgroundTogglePopupDarkDisabledBackground', 'disabledndicator',
             'orvGreyGrey4InspectorPressed', None),
            ('UIElementsBackgroundTogglePopupDarkCheckedDefaultBackground', 'disabledndicator',
             'orvGreyGrey0LightPopupBackground', 'orvGreyGrey7bisDark1Bkg2')):
        layers = [rect_layer('checkedBackground', 'fills', checked)] if checked else []
        layers.append(glyph_layer(layer, 'fills', arrow[0], arrow[1], arrow[2], color))
        symbol(name, (20, 20), layers, [layer])

    # Check-box marks
    for state, extra in (('', None), ('Hover', ('hoverFeedback', 0.25)), ('Pressed', ('pressFeedback', 0.5))):
        for form in ('Empty', 'Checked', 'PartiallyChecked'):
            name = 'UIElementsCheckboxIcon%s%s' % (form, state)
            aliases = []
            if form == 'Empty':
                layers = [rect_layer('box', (0, 0, 16, 16), dark, radius=1)]
            else:
                layers = [rect_layer('box', (0, 0, 16, 16), white, radius='1.333333333333333')]
            if form == 'Checked':
                layers.append(image_layer('SketchSimpleImage', 'defaultIndicator', (1, 3, 14, 11),
                                          image(name, 'defaultIndicator', 14, 11, paint_check('#121212'))))
                aliases.append('defaultIndicator')
            if form == 'PartiallyChecked':
                layers.append(rect_layer('bar', (4, 6.5, 8, 3), 'orvGreyGrey10', radius=0.25))
            if extra:
                layers.append(rect_layer(extra[0], (0, 0, 16, 16), 'orvGreyGrey3InspectorHover', radius=1,
                                         opacity=extra[1]))
                aliases.append(extra[0])
            symbol(name, (16, 16), layers, aliases)

    # Icons
    arrow16 = ['y: -0.5', 'width: 16', 'height: 16']
    symbol('UIElementsIconArrowDown', (16, 16),
           [glyph_layer('defaultText', arrow16, 'orvtarnel-icons', 16, 0xE800, 'orvGreyGrey6Disconnected')],
           ['defaultText'])
    symbol('UIElementsIconArrowDownWhite', (16, 16),
           [glyph_layer('defaultText', arrow16, 'orvtarnel-icons', 16, 0xE800, white)], ['defaultText'])
    symbol('UIElementsIconMenu', (16, 16),
           [glyph_layer('defaultText', 'fills', 'orvtarnel-icons', 16, 0xE813, 'orvGreyGrey6Disconnected')],
           ['defaultText'])
    symbol('UIElementsIconMenuWhite', (16, 16),
           [glyph_layer('defaultText', 'fills', 'orvtarnel-icons', 16, 0xE813, white)], ['defaultText'])
    symbol('UIElementsIconValid', (20, 20), [
        oval_layer('oval', (0, 0, 20, 20), 'orvColorValidOrv'),
        glyph_layer('defaultText', 'fills', 'orvtarnel-icons', 14, 0xE820, white)], ['defaultText'])
    symbol('UIElementsIconInvalid', (20, 20), [
        oval_layer('oval', (0, 0, 20, 20), 'orvColorErrorOrv'),
        glyph_layer('defaultText', 'fills', 'orvtarnel-icons', 14, 0xE825, white)], ['defaultText'])
    name = 'UIElementsIconWarning'
    symbol(name, (16, 16), [image_layer('SketchSimpleImage', 'shape', (1, 2, 14, 12),
                                        image(name, 'shape', 14, 12, paint_warning))], ['shape'])
    symbol('UIIHMStructureElementsLogoORVOrange', (20, 20),
           [glyph_layer('defaultText', 'fills', 'orvtarnel-icons', 22, 0xE824, '#F39200')], ['defaultText'])
    name = 'UIElementsLoaderMedium'
    symbol(name, (22, 22), [image_layer('SketchSimpleImage', 'loaderMedium', (0, 0, 23, 22),
                                        image(name, 'loaderMedium', 23, 22, paint_loader))], ['loaderMedium'])
    symbol('IconV4RescaleHandleDark', (16, 16), [oval_layer('ovalCopy17', (6, 6, 4, 4), 'orvGreyGrey1TextfieldBkg')],
           ['ovalCopy17'])
    symbol('UIConflictsColorIcon', (24, 24), [
        block('UIElementsBackgroundRectangularColorButton',
              ['id: defaultBackground', 'objectName: "defaultBackground"', 'anchors.fill: parent']),
        glyph_layer('defaultText', 'fills', 'orvsystem-icons', 16, 0xE82D, 'orvGreyGrey7Dark1Bkg')],
        ['defaultBackground', 'defaultText'])

    # Switches: (group rect, mirrored, group opacity, track size, track opacity, knob size, knob insets, colours)
    switches = (
        ('UIElementsToggleOn', (2, 1, 26, 14), False, None, (24, 10), None, 14, (-1, -3, -1, -3), '#f39200'),
        ('UIElementsToggleOnDisabled', (2, 1, 26, 14), False, 0.4, (24, 10), None, 14, (-1, -3, -1, -3), '#f39200'),
        ('UIElementsToggleOff', (0, 1, 26, 15), True, None, (25, 11), None, 15, (-1, -2, -1.5, -0.5), '#9f9f9f'),
        ('UIElementsToggleOffDisabled', (0, 1, 26, 15), True, None, (25, 11), 0.4, 15, (-1, -2, -1.5, -0.5),
         '#9f9f9f'),
        ('UIElementsToggleOffDark', (0, 1, 26, 14), True, None, (24, 10), None, 14, (-1, -2, -1, -1), '#4e5156'),
        ('UIElementsToggleOffDarkDisabled', (0, 1, 26, 14), True, 0.4, (24, 10), None, 14, (-1, -2, -1, -1),
         '#4e5156'))
    for name, group, mirrored, group_opacity, track, track_opacity, knob, insets, track_color in switches:
        group_id = 'groupCopy' if name in ('UIElementsToggleOff', 'UIElementsToggleOffDisabled') else 'group'
        knob_size = inset_image_size((knob, knob), insets)
        body = ['id: %s' % group_id, 'objectName: "%s"' % group_id] + geometry(group)
        if group_opacity:
            body.append('opacity: %s' % group_opacity)
        if mirrored:
            body.append('SketchFlipTransform.horizontally: true')
        body.append('')
        body += image_layer('SketchImage', 'track', (0, 2, track[0], track[1]),
                            image(name, 'track', track[0], track[1], paint_track(track_color)),
                            extra=['opacity: %s' % track_opacity] if track_opacity else [])
        body.append('')
        body += image_layer('SketchImage', 'knob', ['anchors.right: parent.right', 'width: %d' % knob,
                                                   'height: %d' % knob],
                            image(name, 'knob', knob_size[0], knob_size[1],
                                  paint_knob('#ffffff', tuple(-v for v in insets))), insets)
        symbol(name, (28, 16), [block('Item', body)], [group_id, 'track', 'knob'])

    # Tool boxes and palette frames
    for name, size, margins in (('ToolboxColor', (26, 28), ('6', '7')), ('PopupToolboxColor', (26, 28), None),
                                ('ToolboxOthers', (28, 28), ('4', '4'))):
        layers = [bordered(name, 'defaultBackground', size, (-2, -2, -2, -2),
                           paint_frame('#2e3037', margins=(2, 2, 2, 2)))]
        aliases = ['defaultBackground']
        if margins:
            layers.append(rect_layer('contenuDynamique', ['anchors.fill: parent',
                                                          'anchors.leftMargin: %s' % margins[0],
                                                          'anchors.rightMargin: %s' % margins[0],
                                                          'anchors.topMargin: %s' % margins[1],
                                                          'anchors.bottomMargin: %s' % margins[1]], 'bGhelp',
                                     radius=0))
            aliases.append('contenuDynamique')
        symbol(name, size, layers, aliases)
    for name, size in (('WidgetPopupPalette', (56, 104)), ('WidgetPopupPaletteColor', (56, 48))):
        header_where = ['anchors.left: parent.left', 'anchors.right: parent.right', 'anchors.top: parent.top',
                        'height: 48']
        layers = [image_layer('SketchBorderImage', 'header', header_where,
                              image(name, 'header', 62, 54, paint_frame('#2e3037', margins=(3, 3, 3, 3))),
                              (-3, -3, -3, -3))]
        aliases = ['header']
        if size[1] > 48:
            layers.append(image_layer('SketchBorderImage', 'body',
                                      ['anchors.left: parent.left', 'anchors.right: parent.right',
                                       'anchors.top: header.bottom', 'anchors.bottom: parent.bottom'],
                                      image(name, 'body', 62, 62, paint_frame('#373940', margins=(3, 3, 3, 3))),
                                      (-3, -3, -3, -3)))
            aliases.append('body')
        symbol(name, size, layers, aliases)


# ----------------------------------------------------------------------------------------
# Controls: common pieces

CONTROL_IMPORTS = ['import QtQuick 2.15', 'import ZqSketchQuick 1.0', 'import ZqSketchQuick.Controls 1.0',
                   'import ZqSketchQuick.Controls.impl 1.0', 'import Tarnel.UI.Sketch 1.0']


def rect_data(fill=None, opacity=None, radius=None, border=None, paddings=None, extra=()):
    """A RectangleData body: fill, opacity, radius, border (colour, width, position), paddings l, t, r, b."""
    body = []
    body.append('fillColor: %s' % col(fill or 'transparent'))
    if opacity is not None:
        body.append('opacity: %s' % opacity)
    if radius:
        body.append('radius: %s' % radius)
    if border:
        color, width, position = border
        body += ['borderColor: %s' % col(color), 'borderWidth: %s' % width,
                 'borderPosition: SketchBorderPosition.%s' % position]
    else:
        body.append('borderWidth: 0')
    if paddings:
        for side, value in zip(('leftPadding', 'topPadding', 'rightPadding', 'bottomPadding'), paddings):
            if value:
                body.append('%s: %s' % (side, fmt(value)))
    return body + list(extra)


def write_scrollbar():
    handle = {'default': ('orvGreyGrey5Tool', 0.6), 'active': ('orvGreyGrey5', 0.4),
              'pressed': ('orvGreyGrey5Tool', 0.6), 'disabled': ('orvGreyGrey5Tool', 0.6)}
    body = ['id: root', '', 'implicitWidth: 10', 'implicitHeight: 10']
    for state, (fill, opacity) in handle.items():
        body.append('')
        body += block('%sHandle: RectangleData' % state,
                      rect_data(fill, opacity, radius=4, paddings=(1, 1, 1, 1)))
    write_qml('Scrollbar', CONTROL_IMPORTS[:3] + CONTROL_IMPORTS[4:], block('SketchMaterialScrollBar', body),
              'Scroll bar of the combo-box lists and scrollable text areas; the ".impl" wrapper sets its\n'
              '// minimum handle length.')


# ----------------------------------------------------------------------------------------
# Push buttons: SketchButton with a focus ring, a background, hover and press feedback and
# a text (or glyph) content whose current text data gives the paddings, text and font

def text_data(font=None, color=None, style=None, text='', pad=(0, 0, 0, 0), line=None, opacity=None,
              upper=False, valign='Text.AlignVCenter', halign='Text.AlignHCenter', italic=False,
              behaviour='FixedSize'):
    """A TextData body. font: (family, pixel size, style name or ''), italic with `italic`."""
    body = ['textBehaviour: SketchTextBehaviour.%s' % behaviour]
    if style:
        if style not in THEME_STYLES:
            sys.exit('unknown theme text style: %s' % style)
        body.append('textStyle: TarnelUISketchTheme.%s' % style)
    if color:
        body.append('color: %s' % col(color))
    body.append('horizontalAlignment: %s' % halign)
    if valign:
        body.append('verticalAlignment: %s' % valign)
    if font:
        family, size, weight = font
        parts = ['family: "%s"' % family, 'pixelSize: %s' % size]
        if weight:
            parts.append('styleName: "%s"' % (weight + (' Italic' if italic else '')))
            parts.append('weight: Font.%s' % {'Bold': 'Bold', 'SemiBold': 'DemiBold', 'Medium': 'Medium'}[weight])
        if italic:
            parts.append('italic: true')
        if upper:
            parts.append('capitalization: Font.AllUppercase')
        body.append('font: Qt.font({ %s })' % ', '.join(parts))
    if line:
        body += ['lineHeightMode: Text.FixedHeight', 'lineHeight: %s' % line]
    if opacity is not None:
        body.append('opacity: %s' % opacity)
    body.append('text: %s' % text)
    for side, value in zip(('leftPadding', 'topPadding', 'rightPadding', 'bottomPadding'), pad):
        if value:
            body.append('%s: %s' % (side, fmt(value)))
    return body


def glyph(font, size, code):
    return (font, size, ''), glyph_text(font, code)


def states_of(default, **changes):
    """Per-state keyword sets for text_data: the default one and the states the design changes."""
    result = {'default': default}
    for state, change in changes.items():
        merged = dict(default)
        merged.update(change)
        result[state] = merged
    return result


def feedback_part(part_id, visible, fill, opacity, radius, where=None):
    body = ['id: %s' % part_id, 'objectName: "%s"' % part_id.replace('Part', '')]
    body += (where or ['anchors.fill: parent']) + ['visible: %s' % visible]
    body += block('partData: RectangleData', rect_data(fill, opacity, radius=radius))
    return block('SketchControlMaterialPart', body)


BUTTON_STATES = ('default', 'hovered', 'pressed', 'disabled')
TOGGLE_STATES = BUTTON_STATES + ('checkedDefault', 'checkedHovered', 'checkedPressed', 'checkedDisabled')
CHECK_STATES = TOGGLE_STATES + ('partiallyCheckedDefault', 'partiallyCheckedHovered', 'partiallyCheckedPressed',
                                'partiallyCheckedDisabled')


def padding_bindings(data='textItem.textData'):
    """A control's paddings taken from its current text data."""
    return ['%s: %s ? %s.%s : 0' % (side, data, data, side)
            for side in ('leftPadding', 'topPadding', 'rightPadding', 'bottomPadding')]


def text_bindings(data='textItem.textData'):
    """A control's text and font taken from its current text data."""
    return ['text: %s ? %s.text : ""' % (data, data), 'font: %s ? %s.font : Qt.application.font' % (data, data)]


def text_part(part_id, kind, states, extra=()):
    body = ['id: %s' % part_id, 'control: root'] + list(extra)
    for state in CHECK_STATES:
        if state in states:
            body += block('%sText: TextData' % state, text_data(**states[state]))
    return block(kind, body)


def button(name, size=None, background=('item',), ring=('orvColorOrangeOrv', 1, 'Center', 3),
           feedback=('missingSwatchC7C7C8',), content=None, icon=None, tab=True, warnings=(), root_extra=(),
           comment=None, toggle=False, extra_items=()):
    """background: ('item',) | ('material', {state: rect_data kwargs}) | ('symbol', {state: (type, opacity)})
    | ('image', kind, {state: url}) | ('none',); ring: (colour, width, position, radius) or
    ('fill', colour, opacity) or None, optionally followed by raw geometry lines; feedback: (hover fill[, press
    fill, opacity hover, opacity press, radius, geometry]) or None; content: text states of text_data kwargs;
    icon: (geometry lines, icon states) for icon-and-text buttons, or ('image', {state: (url, opacity)}).
    toggle: a checkable button (SketchToggleButton) whose states include the checked ones; extra_items: raw
    lines of further children."""
    base = toggle if isinstance(toggle, str) else ('SketchToggleButton' if toggle else 'SketchButton')
    states = TOGGLE_STATES if toggle else BUTTON_STATES
    body = ['id: root', '']
    aliases = []
    if ring:
        aliases.append('property alias focusFeedback: focusFeedbackPart.partData')
    if feedback:
        aliases += ['property alias hoverFeedback: hoverFeedbackPart.partData',
                    'property alias pressFeedback: pressFeedbackPart.partData']
    if background[0] == 'symbol':
        aliases += ['property alias %s: %s' % (state + 'Background', state + 'Background') for state in background[1]]
    aliases += ['property alias textItem: textItem']
    aliases += ['property alias %sText: textItem.%sText' % (state, state) for state in states]
    aliases += ['property alias %s: textItem.%s' % (prop, prop)
                for prop in ('wrapMode', 'elide', 'truncated', 'maximumLineCount', 'horizontalAlignment',
                             'verticalAlignment')]
    if icon and icon[0] in ('vector', 'switch'):
        aliases += ['property alias iconItem: iconItem']
    elif icon and icon[0] != 'image':
        aliases += ['property alias iconItem: iconItem']
        aliases += ['property alias %sIcon: iconItem.%sText' % (state, state)
                    for state in ('default', 'hovered', 'pressed', 'disabled')]
    if icon and icon[0] == 'image':
        aliases += ['property alias iconItem: iconItem']
        aliases += ['property alias %sIcon: iconItem.%sIcon' % (state, state)
                    for state in ('default', 'hovered', 'pressed', 'disabled')]
    body += aliases + ['']
    if icon and icon[0] not in ('image', 'vector'):
        # The text pads itself inside the content, so that the icon sits where the design puts it.
        body += ['padding: 0']
    else:
        body += padding_bindings()
    body += text_bindings()
    if not tab:
        body.append('focusPolicy: Qt.ClickFocus')
    body += list(root_extra)

    for warning in warnings:
        body += ['', '// Sketch warning: feedback does not fill its parent (%s)' % warning]

    if ring:
        geometry_lines = ['anchors.fill: parent']
        if ring[0] == 'fill':
            ring_data = rect_data(ring[1], ring[2], radius=ring[4] if len(ring) > 4 else 3)
            geometry_lines = list(ring[3]) if len(ring) > 3 else geometry_lines
        else:
            color, width, position, radius = ring[:4]
            ring_data = rect_data('transparent', radius=radius, border=(color, width, position))
            geometry_lines = list(ring[4]) if len(ring) > 4 else geometry_lines
        ring_data += ['rightPadding: leftPadding', 'bottomPadding: topPadding']
        body += [''] + block('SketchControlMaterialPart',
                             ['id: focusFeedbackPart', 'objectName: "focusFeedback"'] + geometry_lines + ['visible: root.visualFocus', 'z: 2']
                             + block('partData: RectangleData', ring_data))

    feedback_lines = []
    if feedback:
        hover = feedback[0]
        press = feedback[1] if len(feedback) > 1 and feedback[1] else hover
        opacities = feedback[2] if len(feedback) > 2 and feedback[2] else (0.25, 0.5)
        radius = feedback[3] if len(feedback) > 3 and feedback[3] is not None else 3
        where = list(feedback[4]) if len(feedback) > 4 else None
        hovered = 'root.hoveredState || root.checkedHoveredState' if toggle else 'root.hoveredState'
        pressed = 'root.pressedState || root.checkedPressedState' if toggle else 'root.pressedState'
        feedback_lines = ([''] + feedback_part('hoverFeedbackPart', hovered, hover, opacities[0], radius, where)
                          + [''] + feedback_part('pressFeedbackPart', pressed, press, opacities[1], radius, where))

    size_lines = ['implicitWidth: %s' % size[0], 'implicitHeight: %s' % size[1]] if size else []
    kind = background[0]
    if kind == 'item':
        body += [''] + block('background: Item', size_lines + feedback_lines)
    elif kind == 'material':
        bg = ['id: backgroundItem', 'control: root'] + size_lines
        looks = dict(background[1])
        if toggle and 'default' not in looks:
            # Without a look of its own the unchecked background, feedback included, would not show.
            looks = dict({'default': dict(fill='transparent')}, **looks)
        for state, kwargs in looks.items():
            bg += block('%sBackground: RectangleData' % state, rect_data(**kwargs))
        material = base + ('MaterialFeedbackBackground' if feedback_lines else 'MaterialBackground')
        body += [''] + block('background: %s' % material, bg + feedback_lines)
    elif kind == 'symbol':
        bg = ['id: backgroundItem', 'control: root'] + size_lines
        # ('symbol', looks, glyph width): the default look is a glyph kept at its own width at
        # the left end, beside the text.
        glyph_width = background[2] if len(background) > 2 else None
        if glyph_width:
            bg += ['// The glyph keeps its own width at the left end, beside the text.',
                   'defaultBackground_rightPadding: Math.max(0, width - defaultBackground.implicitWidth)']
        for state, (symbol_type, opacity) in background[1].items():
            inner = ['id: %sBackground' % state, 'objectName: "%sBackground"' % state] + size_lines
            if glyph_width and state == 'default':
                inner = inner[:2] + ['implicitWidth: %s' % glyph_width, 'implicitHeight: %s' % size[1]]
            if opacity is not None:
                inner.append('opacity: %s' % opacity)
            bg += block('override_%sBackground: %s' % (state, symbol_type), inner)
        body += [''] + block('background: %sSymbolFeedbackBackground' % base, bg + feedback_lines)
    elif kind == 'image':
        part, images = background[1], background[2]
        bg = ['id: backgroundItem', 'control: root'] + size_lines
        for state, url in images.items():
            bg += block('%sBackground: ImageData' % state, ['source: "%s"' % url])
        body += [''] + block('background: %s' % part, bg + feedback_lines)
    else:
        body += ['', 'background: null']

    if icon and icon[0] in ('vector', 'switch'):
        icon_body = ['id: iconItem', 'control: root']
        if icon[0] == 'switch':
            icon_body += ['anchors.right: parent.right', 'anchors.top: parent.top', 'width: 28', 'height: 16']
        for state in states:
            if state in icon[1]:
                symbol_type, opacity = icon[1][state]
                inner = ['id: %sIcon' % state, 'objectName: "%sIcon"' % state]
                if opacity is not None:
                    inner.append('opacity: %s' % opacity)
                icon_body += block('override_%sIcon: %s' % (state, symbol_type), inner)
        if icon[0] == 'switch':
            # The text pads itself, leaving the switch its room at the right.
            text_item = text_part('textItem', '%sText' % base, content,
                                  ['anchors.fill: parent', 'font: root.font', 'text: root.text']
                                  + padding_bindings('textData'))
            body += [''] + block('contentItem: Item', ['implicitWidth: textItem.implicitWidth',
                                                      'implicitHeight: 16', ''] + text_item + ['']
                                 + block('%sVectorIcon' % base, icon_body))
        else:
            body += [''] + block('contentItem: %sVectorIcon' % base, icon_body)
            # Text data only gives the paddings.
            body += [''] + text_part('textItem', '%sText' % base, content, ['visible: false'])
    elif icon and icon[0] == 'image':
        icon_body = ['id: iconItem', 'control: root']
        for state, (url, opacity) in icon[1].items():
            data = ['source: "%s"' % url] + (['opacity: %s' % opacity] if opacity is not None else [])
            icon_body += block('%sIcon: ImageData' % state, data)
        body += [''] + block('contentItem: SketchButtonIcon', icon_body)
        # Text data only gives the paddings and the font, as for the other buttons.
        body += [''] + text_part('textItem', 'SketchButtonText', content, ['visible: false'])
    elif icon:
        where, icon_states = icon
        icon_item = text_part('iconItem', 'SketchButtonText', icon_states, list(where))
        text_item = text_part('textItem', 'SketchButtonText', content,
                              ['anchors.fill: parent', 'font: root.font', 'text: root.text',
                               'leftPadding: textData ? textData.leftPadding : 0',
                               'topPadding: textData ? textData.topPadding : 0',
                               'rightPadding: textData ? textData.rightPadding : 0',
                               'bottomPadding: textData ? textData.bottomPadding : 0'])
        body += [''] + block('contentItem: Item', ['implicitWidth: textItem.implicitWidth',
                                                  'implicitHeight: textItem.implicitHeight', '']
                             + icon_item + [''] + text_item)
    else:
        body += [''] + text_part('textItem', 'contentItem: %sText' % base, content,
                                 ['font: root.font', 'text: root.text'])
    for lines in extra_items:
        body += [''] + list(lines)
    write_qml(name, CONTROL_IMPORTS, block(base, body),
              comment or 'Design %s "%s".' % ('toggle button' if toggle else 'push button', name))


def write_buttons():
    orange, white = 'orvColorOrangeOrv', 'orvColorWhite'
    dark_feedback = ('missingSwatch1C1D26',)

    def plain(font, color, text, pad, line=None, upper=False, disabled_opacity=0.4, **more):
        default = dict(font=font, color=color, text=text, pad=pad, line=line, upper=upper, **more)
        return states_of(default, disabled={'opacity': disabled_opacity})

    def glyph_states(font, size, code, color, pad=(0, 0, 0, 0), disabled_opacity=0.4, opacity=None, **changes):
        font_spec, text = glyph(font, size, code)
        default = dict(font=font_spec, color=color, text=text, pad=pad, opacity=opacity)
        changes.setdefault('disabled', {'opacity': disabled_opacity})
        return states_of(default, **changes)

    # Apply to library: icon and text, the ring and feedback anchored above the button
    icon_font, icon_text = glyph('orvtarnel-icons', 24, 0xE820)
    button('ButtonApplyToLibrary', (175, 30),
           ('material', {'default': dict(fill=orange, radius=3), 'disabled': dict(fill='orvGreyGrey4', radius=3)}),
           (orange, W08, 'Inside', 4, ['anchors.left: parent.left', 'anchors.right: parent.right',
                                       'anchors.top: parent.top', 'anchors.leftMargin: -2',
                                       'anchors.rightMargin: -2', 'anchors.topMargin: -2', 'height: 34']),
           ('orvGreyGrey9Dark2Bkg', None, None, 3, ['anchors.left: parent.left', 'anchors.right: parent.right',
                                                    'anchors.top: parent.top', 'height: 30']),
           content=plain(('Asap', 16, 'Bold'), white, '"Apply to Library"', (30, 5, 8, 7)),
           icon=(['anchors.left: parent.left', 'anchors.leftMargin: 2', 'anchors.top: parent.top',
                  'anchors.topMargin: 4'],
                 states_of(dict(font=icon_font, color=white, text=icon_text), disabled={'opacity': 0.4})),
           warnings=('focus ring and feedback',))
    button('ButtonColoriconPicker', (24, 24),
           ('symbol', {'default': ('UIElementsBackgroundRectangularColorButton', None),
                       'disabled': ('UIElementsBackgroundRectangularColorButton', 0)}),
           ('fill', 'missingSwatchC7C7C8', 0.5), ('missingSwatchC7C7C8',),
           glyph_states('orvsystem-icons', 16, 0xE82D, 'orvGreyGrey7Dark1Bkg', (4, 4, 4, 4)))
    create_line = {state: image('ButtonCreateLine', state + 'Background', 20, 20,
                                paint_plus_disc(fill, '#f8f8f8'))
                   for state, fill in (('default', '#787d86'), ('hovered', '#4e5156'), ('pressed', '#373940'))}
    font12, create_glyph = glyph('orvtarnel-icons', 12, 0xE806)
    font16, _ = glyph('orvtarnel-icons', 16, 0xE806)
    create_default = dict(font=font12, color='orvGreyGrey0LightPopupBackgroundI1', text=create_glyph)
    button('ButtonCreateLine', None, ('image', 'SketchButtonImageBackground', create_line), None, None,
           states_of(create_default, hovered={'font': font16}, pressed={'font': font16},
                     disabled={'font': font16, 'opacity': 0.4}), tab=False)
    extension = {'default': (image('ButtonExtension', 'defaultIcon', 24, 24, paint_puzzle('#ffffff')), None),
                 'disabled': (image('ButtonExtension', 'disabledIcon', 24, 24, paint_puzzle('#ffffff')), 0.4)}
    button('ButtonExtension', (38, 38), ('material', {'default': dict(fill='orvGreyGrey7')}),
           (orange, 1, 'Center', 0), ('missingSwatch1C1D26', None, None, 0), states_of(dict(text='""')),
           icon=('image', extension))
    header = states_of(dict(style='sectionTitlePlaceholder', text='"Section"', pad=(20, 0, 21, 0)),
                       disabled={'style': 'sectionTitleReleased', 'text': '"section"', 'pad': (0, 0, 52, 0),
                                 'opacity': 0.4})
    button('ButtonHeader', (185, 24),
           ('symbol', {'default': ('UIElementsBackgroundDefaultBackgroundI2', None),
                       'disabled': ('UIElementsBackgroundDisabledBackground', None)}, 24),
           ('fill', 'missingSwatchC7C7C8', 0.5), ('missingSwatchC7C7C8',), header)
    small_header = states_of(dict(style='sectionTitlePlaceholder', font=('Asap', 12, 'Bold'), upper=True,
                                  text='"Section"', pad=(20, 0, 21, 0)),
                             disabled={'style': 'sectionTitleReleased', 'text': '"section"', 'pad': (0, 0, 52, 0),
                                       'opacity': 0.4})
    button('ButtonHeaderSmall', (185, 18),
           ('symbol', {'default': ('UIElementsBackgroundMiniDefaultBackground', None),
                       'disabled': ('UIElementsBackgroundMiniDisabledBackground', None)}, 18),
           ('fill', 'missingSwatchC7C7C8', 0.5), ('missingSwatchC7C7C8',), small_header)
    button('ButtonIcon', (24, 24), ('item',), feedback=('orvGreyGrey3InspectorHover',),
           content=glyph_states('orvtarnel-icons', 16, 0xE813, 'orvGreyGrey6'))
    button('ButtonIconDark', (24, 24), ('item',), feedback=dark_feedback,
           content=glyph_states('orvtarnel-icons', 16, 0xE807, white))
    button('ButtonIconDark2', (24, 20), ('material', {'default': dict(fill='orvGreyGrey7Dark1Bkg', radius=3)}),
           feedback=dark_feedback, content=glyph_states('orvtarnel-icons', 16, 0xE80A, white, (0, 0, 0, 2)))
    button('ButtonJetGrey', (38, 20), ('material', {'default': dict(fill='orvGreyGrey7', radius=3)}),
           feedback=dark_feedback,
           content=plain(('JetBrains Mono', 10, 'Bold'), '#FFFFFF', '"Text"', (4, 4, 4, 4), line=12))
    button('ButtonLibrary', (104, 38), ('symbol', {'default': ('UIElementsBackgroundLibraryButton', None)}),
           (orange, 1, 'Center', 0), ('missingSwatch1C1D26', None, None, 0),
           plain(('Asap Condensed', 16, 'SemiBold'), '#FFFFFF', '"Library"', (37, 10, 15, 10), upper=True))
    button('ButtonShortcut', (28, 24), ('material', {'default': dict(fill='orvGreyGrey9Dark2Bkg', radius=3)}),
           None, ('orvGreyGrey3InspectorHover', None, None, 3, ['anchors.left: parent.left',
                                                              'anchors.right: parent.right',
                                                              'anchors.top: parent.top', 'height: 24']),
           glyph_states('orvsystem-icons', 16, 0xE82D, white, (6.5, 4, 5.5, 4), opacity=0.7,
                        hovered={'opacity': 1}, pressed={'opacity': 1}, disabled={'opacity': 0.2}), tab=False,
           warnings=('feedback',))
    button('ButtonSystemviewIcon', None, ('none',), None, None,
           glyph_states('orvtarnel-icons', 18, 0xE809, white, (3, 1, 3, 1), hovered={'color': 'orvGreyGrey4'},
                        pressed={'color': 'orvGreyGrey6'}), tab=False, root_extra=['implicitHeight: 20'])
    button('ButtonText', (34, 20), ('item',),
           content=plain(('Asap', 13, ''), None, '"Text"', (4, 2, 4, 2), style='iopcNameInactive',
                         valign='Text.AlignTop'),
           comment='Design push button "ButtonText": the layout every push button of the kit follows.')
    button('ButtonTextDark', (38, 24), ('material', {'default': dict(fill='orvGreyGrey7bisDark1Bkg2', radius=3)}),
           feedback=dark_feedback, content=plain(('Asap', 14, 'Bold'), '#FFFFFF', '"Text"', (5, 0, 5, 0), line=12))
    grey_text = plain(('Asap', 13, 'Bold'), '#FFFFFF', '"TEXT"', (4, 4, 4, 4), line=12, upper=True)
    button('ButtonTextGrey', (38, 20), ('material', {'default': dict(fill='orvGreyGrey6Disconnected', radius=3)}),
           feedback=dark_feedback, content=grey_text)
    icon_font16, icon_create = glyph('orvtarnel-icons', 16, 0xE806)
    icon_place = ['anchors.left: parent.left', 'anchors.leftMargin: 2', 'anchors.top: parent.top',
                  'anchors.topMargin: 4']
    button('ButtonTextIcon', (48, 24),
           ('material', {'default': dict(fill='orvGreyGrey3InspectorHover', opacity=0.25, radius=3)}),
           feedback=('orvGreyGrey3InspectorHover',),
           content=states_of(dict(font=('Asap', 11, 'Bold'), color='orvGreyGrey4InspectorPressed', text='"Text"',
                                  pad=(20, 4, 6, 4), line=LH72),
                             hovered={'color': 'orvGreyGrey6'}, pressed={'color': 'orvGreyGrey6'},
                             disabled={'opacity': 0.4}),
           icon=(icon_place, states_of(dict(font=icon_font16, color='orvGreyGrey4', text=icon_create),
                                       hovered={'color': 'orvGreyGrey6'}, pressed={'color': 'orvGreyGrey6'},
                                       disabled={'opacity': 0.4})))
    button('ButtonTextIconOrange', (48, 24),
           ('material', {'default': dict(fill=orange, radius=3), 'disabled': dict(fill=orange, opacity=0.5, radius=3)}),
           (orange, 1, 'Inside', 3), dark_feedback,
           states_of(dict(font=('Asap', 11, 'Bold'), color=white, text='"Text"', pad=(20, 4, 6, 4), line=LH72),
                     disabled={'opacity': 0.5}),
           icon=(icon_place, states_of(dict(font=icon_font16, color=white, text=icon_create),
                                       disabled={'opacity': 0.5})))
    button('ButtonTextIo', (38, 18), ('material', {'default': dict(fill='orvGreyGrey6Disconnected', radius=3)}),
           feedback=dark_feedback,
           content=plain(('Asap Condensed', 14, ''), '#FFFFFF', '"Text"', (4, 2, 4, 2), line=12))
    button('ButtonTextOrange', (40, 26),
           ('material', {'default': dict(fill=orange, radius=3), 'disabled': dict(fill=orange, opacity=0.5, radius=3)}),
           (orange, W08, 'Inside', 4), dark_feedback,
           plain(('Asap', 16, 'Bold'), white, '"Text"', (4, 0, 4, 0), line=LH72, disabled_opacity=0.5))
    button('ButtonTextRed', (38, 20), ('material', {'default': dict(fill='orvColorErrorOrv', radius=3)}),
           feedback=dark_feedback, content=grey_text)
    button('ButtonTextWhite', (30, 16), ('material', {'default': dict(fill=white, radius=3)}),
           feedback=('orvGreyGrey3InspectorHover',),
           content=plain(('Asap', 9, 'Bold'), 'orvGreyGrey7', '"Text"', (6, 0, 6, 0), line=LH72))
    button('ButtonTool', (32, 24),
           ('material', {'default': dict(fill=white, radius=3), 'disabled': dict(fill=white, opacity=0.4, radius=3)}),
           (orange, 1, 'Inside', 3), ('orvGreyGrey3InspectorHover', 'orvGreyGrey4', (1, 1)),
           glyph_states('orvtarnel-icons', 16, 0xE81B, 'orvGreyGrey9'))
    update = {'default': image('ButtonUpdateTarnel', 'defaultBackground', 30, 30, paint_pill('#1c1d26'))}
    logo_font, logo = glyph('orvtarnel-icons', 22, 0xE824)
    button('ButtonUpdateTarnel', None, ('image', 'SketchButtonImageFeedbackBackground', update),
           (orange, W08, 'Outside', 17, ['anchors.left: parent.left', 'anchors.right: parent.right',
                                         'anchors.top: parent.top', 'height: 30']),
           ('missingSwatch1C1D26', 'orvGreyGrey9Dark2Bkg', None, 15),
           plain(('Asap', 12, 'Medium'), white, '"Update available"', (14, 8, 35, 8)),
           icon=(icon_place, states_of(dict(font=logo_font, color='#F39200', text=logo), disabled={'opacity': 0.4})),
           warnings=('focus ring',))


# ----------------------------------------------------------------------------------------
# Toggle buttons: the push-button layout with the checked states

def write_toggles():
    orange, white = 'orvColorOrangeOrv', 'orvColorWhite'
    ring = (orange, 1, 'Center', 3)
    no_text = states_of(dict(text='""'))
    light_feedback = ('orvGreyGrey3InspectorHover', None, (0.5, 0.5))

    def checked_fill(fill, radius=3, default=None, **more):
        looks = {}
        if default:
            looks['default'] = dict(fill=default, radius=radius)
        looks['checkedDefault'] = dict(fill=fill, radius=radius, **more)
        return ('material', looks)

    def glyphs(font, size, code, color, pad=(0, 0, 0, 0), **changes):
        font_spec, text = glyph(font, size, code)
        return states_of(dict(font=font_spec, color=color, text=text, pad=pad), **changes)

    def group_text(size, pad, colors):
        default, hovered, pressed, checked, checked_hovered, checked_pressed = colors
        base = dict(font=('Asap', size, 'Bold'), color=default, text='"Text"', pad=pad, line=16)
        return states_of(base, hovered={'color': hovered}, pressed={'color': pressed},
                         checkedDefault={'color': checked}, checkedHovered={'color': checked_hovered},
                         checkedPressed={'color': checked_pressed})

    light_group = ('orvGreyGrey6Disconnected', 'orvGreyGrey7', 'orvGreyGrey10', 'orvGreyGrey10DarkEditedPressed',
                   'orvGreyGrey7', 'orvGreyGrey6')
    dark_group = ('orvGreyGrey4', 'orvGreyGrey2', white, white, 'orvGreyGrey2', 'orvGreyGrey4')
    grey_ring = ('fill', 'missingSwatchC7C7C8', 0.5)

    button('ToggleBreadscrum', (40, 16), checked_fill('orvGreyGrey1TextfieldBkg', 8, default=white),
           (orange, 1, 'Center', 8), ('orvGreyGrey3InspectorHover', None, None, 8),
           states_of(dict(font=('Asap', 12, 'SemiBold'), color='orvGreyGrey7Dark1Bkg', text='"Text"',
                          pad=(5, 1, 5, 1))), toggle=True)
    button('ToggleButtonGroup', (60, 22), checked_fill(white, default='orvGreyGrey2InspectorBkg'), grey_ring,
           ('orvGreyGrey3InspectorHover',), group_text(12, (2, 3, 2, 3), light_group), toggle=True)
    button('ToggleButtonGroupDark', (60, 22), checked_fill('orvGreyGrey6', default='orvGreyGrey7'), grey_ring,
           ('missingSwatch1C1D26',), group_text(12, (2, 3, 2, 3), dark_group), toggle=True)
    button('ToggleButtonGroupMedium', (60, 30), checked_fill(white, 15, default='orvGreyGrey2InspectorBkg'),
           ('fill', 'missingSwatchC7C7C8', 0.5, ['anchors.fill: parent'], 15),
           ('orvGreyGrey3InspectorHover', None, None, 15), group_text(18, (2, 7, 2, 7), light_group), toggle=True)

    picker = 'orvGreyGrey10DarkEditedPressed'
    button('ToggleColorPicker1', (14, 14),
           ('material', {'default': dict(fill=picker, radius=7),
                         'hovered': dict(fill=picker, radius=9),
                         'pressed': dict(fill=picker, radius=9, border=('orvGreyGrey3InspectorHover', 2, 'Outside')),
                         'checkedDefault': dict(fill=picker, radius=7, border=('orvGreyGrey6', 2, 'Outside')),
                         'checkedHovered': dict(fill=picker, radius=9, border=('orvGreyGrey6', 2, 'Outside')),
                         'checkedPressed': dict(fill=picker, radius=9,
                                                border=('orvGreyGrey3InspectorHover', 3, 'Outside'))}),
           None, None, no_text, tab=False, toggle=True)
    button('ToggleColorPicker2', (16, 16),
           ('material', {'default': dict(fill='orvGreyGrey1TextfieldBkg', radius=3),
                         'checkedDefault': dict(fill='orvGreyGrey1TextfieldBkg', radius=3,
                                                border=('#FFFFFF', 3, 'Center'))}),
           grey_ring, ('missingSwatchC7C7C8',), no_text, toggle=True)
    button('ToggleColoriconPicker', (24, 24),
           ('symbol', {'checkedDefault': ('UIElementsBackgroundRectangularColorButton', None)}),
           grey_ring, ('missingSwatchC7C7C8',),
           glyphs('orvsystem-icons', 16, 0xE82D, 'orvGreyGrey7Dark1Bkg', (4, 4, 4, 4), disabled={'opacity': 0.4}),
           toggle=True)
    button('ToggleFilterDark', (20, 20), checked_fill('orvGreyGrey7bisDark1Bkg2'), ring, ('orvGreyGrey9Dark2Bkg',),
           glyphs('orvtarnel-icons', 16, 0xE813, white,
                  disabled={'color': 'orvGreyGrey4InspectorPressed', 'opacity': 0.4}), toggle=True)
    button('ToggleIcon', (20, 20), checked_fill('orvGreyGrey1TextfieldBkg'), ring, light_feedback,
           glyphs('orvtarnel-icons', 16, 0xE802, 'orvGreyGrey6'), toggle=True)
    button('ToggleIconDark', (24, 24),
           ('material', {'checkedDefault': dict(fill='orvGreyGrey7bisDark1Bkg2', radius=3),
                         'checkedDisabled': dict(fill='orvGreyGrey7bisDark1Bkg2', opacity=0.4, radius=3)}),
           ring, ('orvGreyGrey9Dark2Bkg',),
           glyphs('orvtarnel-icons', 16, 0xE813, white, hovered={'color': 'orvGreyGrey4'},
                  pressed={'color': 'orvGreyGrey4'}, disabled={'opacity': 0.4}, checkedDisabled={'opacity': 0.4}),
           toggle=True)
    button('ToggleToolboxDark', (20, 20), checked_fill('orvGreyGrey7bisDark1Bkg2'), ring, ('orvGreyGrey9Dark2Bkg',),
           glyphs('orvtarnel-icons', 16, 0xE813, 'orvGreyGrey4InspectorPressed', disabled={'opacity': 0.4},
                  checkedDefault={'color': white}), toggle=True)

    color_bar = lambda fill: [block('Rectangle', ['id: colorBar', 'objectName: "colorBar"', 'x: 4', 'y: 16',
                                                  'width: 16', 'height: 2', 'color: %s' % col(fill)])]
    for dark in (False, True):
        suffix = 'Dark' if dark else ''
        looks = {state: ('UIElementsBackgroundTogglePopup%s%sBackground' % (suffix, look), None)
                 for state, look in (('default', 'Default'), ('disabled', 'Disabled'),
                                     ('checkedDefault', 'CheckedDefault'))}
        feedback = ('missingSwatch1C1D26',) if dark else light_feedback
        if dark:
            popup_text = glyphs('orvtarnel-icons', 16, 0xE82D, 'orvGreyGrey4InspectorPressed', (4, 2, 20, 2),
                                disabled={'opacity': 0.4}, checkedDefault={'color': white})
            color_text = glyphs('orvtarnel-icons', 14, 0xE831, 'orvGreyGrey4InspectorPressed', (5, 3, 21, 3),
                                disabled={'opacity': 0.4}, checkedDefault={'color': white})
        else:
            popup_text = glyphs('orvtarnel-icons', 16, 0xE82D, 'orvGreyGrey6', (4, 2, 20, 2), disabled={'opacity': 0.4})
            color_text = glyphs('orvtarnel-icons', 16, 0xE831, 'orvGreyGrey6', (4, 2, 20, 2), disabled={'opacity': 0.4})
        button('TogglePopup' + suffix, (40, 20), ('symbol', looks), ring, feedback, popup_text, toggle=True)
        button('TogglePopupColor' + suffix, (40, 20), ('symbol', looks), ring, feedback, color_text, toggle=True,
               root_extra=['property alias color: colorBar.color'],
               extra_items=color_bar('#FFFFFF' if dark else 'missingSwatch4E5156I1'))

    # Switches: a text with the switch symbol at its right; the ring circles the switch only.
    switch_ring = ('fill', 'missingSwatchC7C7C8', 0.5, ['anchors.right: parent.right', 'anchors.rightMargin: -1',
                                                        'anchors.top: parent.top', 'width: 30', 'height: 16'],
                   '8.399999618530273')
    for dark in (False, True):
        normal = dict(font=('Asap', 14, ''), italic=True, text='"text"', pad=(0, 0, 33, 0),
                      color='orvGreyGrey4InspectorPressed', halign='Text.AlignLeft')
        bold = ('Asap', 14, 'Bold')
        if dark:
            colors = dict(hovered='orvGreyGrey2', pressed=white, checkedDefault=white,
                          checkedHovered='orvGreyGrey2', checkedPressed='orvGreyGrey4', checkedDisabled=white)
            disabled = {}
            off, off_disabled = 'UIElementsToggleOffDark', 'UIElementsToggleOffDarkDisabled'
        else:
            colors = dict(hovered='orvGreyGrey6', pressed='orvGreyGrey9', checkedDefault='orvGreyGrey9',
                          checkedHovered='orvGreyGrey6', checkedPressed='orvGreyGrey4', checkedDisabled='orvGreyGrey9')
            disabled = {'opacity': 0.4}
            off, off_disabled = 'UIElementsToggleOff', 'UIElementsToggleOffDisabled'
        changes = {state: dict({'color': color}, **({'font': bold, 'italic': False} if state.startswith('checked')
                                                     else {}))
                   for state, color in colors.items()}
        if disabled:
            changes['disabled'] = disabled
        looks = {'default': (off, None), 'disabled': (off_disabled, None), 'checkedDefault': ('UIElementsToggleOn', None),
                 'checkedDisabled': ('UIElementsToggleOnDisabled', None)}
        button('ToggleTextIcon' + ('Dark' if dark else ''), None, ('none',), switch_ring, None,
               states_of(normal, **changes), icon=('switch', looks), toggle=True, root_extra=['implicitHeight: 16'])

    button('ToggleTextDark', (40, 20), checked_fill('orvGreyGrey6'), grey_ring, ('missingSwatch1C1D26',),
           group_text(12, (2, 2, 2, 2), dark_group), toggle=True)
    button('ToggleTextGrey', (40, 20), checked_fill(white, default='orvGreyGrey7Dark1Bkg'), ring,
           ('orvGreyGrey9Dark2Bkg',),
           states_of(dict(font=('JetBrains Mono', 10, 'Bold'), color='#FFFFFF', text='"Text"', pad=(6, 4, 6, 4),
                          line=12),
                     disabled={'opacity': 0.4}, checkedDefault={'color': 'orvGreyGrey7Dark1Bkg'}), toggle=True)


def write_button_groups():
    """Two toggles over a rounded track; the toggles exclude each other."""
    imports = CONTROL_IMPORTS + ['import QtQuick.Templates 2.15 as T']
    groups = (('ButtonGroupText', 'ToggleButtonGroup', 'orvGreyGrey2InspectorBkg', 4),
              ('ButtonGroupTextDark', 'ToggleButtonGroupDark', 'orvGreyGrey7bisDark1Bkg2', 4),
              ('ButtonGroupTextMedium', 'ToggleButtonGroupMedium', 'orvGreyGrey2InspectorBkg', 18))
    for name, toggle, track, radius in groups:
        medium = name.endswith('Medium')
        body = ['id: root', '', 'property alias buttonGroup: buttonGroup', 'property alias leftToggle: leftToggle',
                'property alias rightToggle: rightToggle', '']
        if medium:
            body += ['implicitWidth: 2 * Math.max(leftToggle.implicitWidth, rightToggle.implicitWidth)'
                     ' + 2 * leftToggle.x + 1', 'implicitHeight: 36']
            left = ['x: 3', 'y: 3', 'width: (root.width - 2 * x - 1) / 2', 'height: 30']
            right = ['x: leftToggle.x + leftToggle.width + 1', 'y: 3', 'width: leftToggle.width', 'height: 30']
        else:
            body += ['implicitWidth: 125', 'implicitHeight: 26']
            left = ['x: 2', 'y: 2', 'width: 60', 'height: 22']
            right = (['x: 63'] if name == 'ButtonGroupText' else ['x: root.width - width - 2']) + \
                ['y: 2', 'width: 60', 'height: 22']
        body += [''] + block('T.ButtonGroup', ['id: buttonGroup', 'exclusive: true',
                                               'buttons: Array.prototype.filter.call(root.children,'
                                               ' child => child instanceof T.AbstractButton)'])
        body += [''] + block('Rectangle', ['id: track', 'anchors.fill: parent', 'radius: %s' % radius,
                                           'color: %s' % col(track)])
        body += [''] + block(toggle, ['id: leftToggle', 'objectName: "leftToggle"', 'checked: true'] + left)
        body += [''] + block(toggle, ['id: rightToggle', 'objectName: "rightToggle"'] + right)
        write_qml(name, imports, block('Item', body), 'Design segmented group "%s": two exclusive toggles.' % name)


def write_tabs():
    white = 'orvColorWhite'
    text = states_of(dict(font=('Asap', 12, 'Bold'), upper=True, color='orvGreyGrey4InspectorPressed', text='"a"',
                          pad=(1, 0, 0, 4)),
                     hovered={'color': 'orvGreyGrey2InspectorBkg'}, pressed={'color': white},
                     checkedDefault={'color': white}, checkedHovered={'color': 'orvGreyGrey2'},
                     checkedPressed={'color': 'orvGreyGrey4'})
    button('TabButtonPalette', (9, 18),
           ('material', {'checkedDefault': dict(fill='#FFFFFF', paddings=(0, 16, 0, 0))}),
           ('orvColorOrangeOrv', 1, 'Center', 2), None, text, toggle='SketchTabButton',
           comment='Design tab button "TabButtonPalette": a white bar under the checked tab.')
    body = ['id: root', '', 'property alias tabButtonInfoNotselected: tabButtonInfoNotselected',
            'property alias tabButtonInfoNotselectedCopy: tabButtonInfoNotselectedCopy', '',
            '// The design puts the second tab at x 25.', 'spacing: 16']
    for tab in ('tabButtonInfoNotselected', 'tabButtonInfoNotselectedCopy'):
        body += [''] + block('TabButtonPalette', ['id: %s' % tab, 'objectName: "%s"' % tab, 'width: 9', 'height: 18'])
    write_qml('TabBarPalette', CONTROL_IMPORTS, block('SketchTabBar', body), 'Design tab bar "TabBarPalette".')


def write_checkboxes():
    white = 'orvColorWhite'
    indicators = {'default': 'Empty', 'hovered': 'EmptyHover', 'pressed': 'EmptyPressed',
                  'checkedDefault': 'Checked', 'checkedHovered': 'CheckedHover', 'checkedPressed': 'CheckedPressed'}
    partial = {'partiallyCheckedDefault': 'PartiallyChecked', 'partiallyCheckedHovered': 'PartiallyCheckedHover',
               'partiallyCheckedPressed': 'PartiallyCheckedPressed'}
    boxes = (('CheckboxDark', (67, 28), 6, 14, 'FixedSize', (30, 6, 10, 6), False),
             ('CheckboxDarkMini', (50, 24), 4, 10, 'AutoHeight', (24, 6, 6, 7), False),
             ('Checkbox3statesDark', (67, 28), 6, 14, 'FixedSize', (30, 6, 10, 6), True))
    for name, size, offset, pixels, behaviour, pad, tristate in boxes:
        looks = dict(indicators, **(partial if tristate else {}))
        states = CHECK_STATES if tristate else TOGGLE_STATES
        base = dict(font=('Asap', pixels, 'Medium'), color='orvGreyGrey4InspectorPressed', text='"Text"', pad=pad,
                    halign='Text.AlignLeft', behaviour=behaviour)
        bold = ('Asap', pixels, 'Bold')
        text = states_of(base, hovered={'color': 'orvGreyGrey2'}, pressed={'color': white},
                         disabled={'opacity': 0.4},
                         checkedDefault={'color': white, 'font': bold},
                         checkedHovered={'color': 'orvGreyGrey2', 'font': bold},
                         checkedPressed={'color': 'orvGreyGrey4', 'font': bold},
                         checkedDisabled={'color': white, 'font': bold, 'opacity': 0.4})
        body = ['id: root', '', 'property alias focusFeedback: focusFeedbackPart.partData',
                'property alias hoverFeedback: hoverFeedbackPart.partData',
                'property alias pressFeedback: pressFeedbackPart.partData', 'property alias textItem: textItem',
                'property alias indicatorItem: indicatorItem']
        body += ['property alias %sText: textItem.%sText' % (state, state) for state in states]
        body += ['property alias override_%sIndicator: indicatorItem.override_%sIndicator' % (state, state)
                 for state in looks]
        body += [''] + padding_bindings() + text_bindings()
        if tristate:
            body.append('tristate: true')
        ring = rect_data('transparent', radius=3, border=('orvColorOrangeOrv', W08, 'Center'))
        body += [''] + block('SketchControlMaterialPart',
                             ['id: focusFeedbackPart', 'objectName: "focusFeedback"', 'anchors.fill: parent',
                              'visible: root.visualFocus', 'z: 2'] + block('partData: RectangleData', ring))
        hovered = ' || '.join('root.%sHoveredState' % s for s in ('', 'checked', 'partiallyChecked')).replace(
            'root.HoveredState', 'root.hoveredState')
        pressed = hovered.replace('Hovered', 'Pressed').replace('hovered', 'pressed')
        body += [''] + block('background: Item',
                             ['implicitWidth: %d' % size[0], 'implicitHeight: %d' % size[1], '']
                             + feedback_part('hoverFeedbackPart', hovered, 'orvGreyGrey9Dark2Bkg', 0.25, 3) + ['']
                             + feedback_part('pressFeedbackPart', pressed, 'orvGreyGrey9Dark2Bkg', 0.5, 3))
        indicator = ['id: indicatorItem', 'control: root', 'x: %d' % offset, 'y: %d' % offset, 'width: 16',
                     'height: 16']
        for state, symbol_name in looks.items():
            indicator += block('override_%sIndicator: UIElementsCheckboxIcon%s' % (state, symbol_name),
                               ['id: %sIndicator' % state, 'objectName: "%sIndicator"' % state])
        body += [''] + block('indicator: SketchCheckBoxVectorIndicator', indicator)
        body += [''] + text_part('textItem', 'contentItem: SketchCheckBoxText', text,
                                 ['font: root.font', 'text: root.text'])
        write_qml(name, CONTROL_IMPORTS, block('SketchCheckBox', body), 'Design check box "%s".' % name)


# ----------------------------------------------------------------------------------------
# Combo boxes and the items of their lists

def write_combobox_items():
    white = 'orvColorWhite'
    light, dark = ('orvGreyGrey3InspectorHover', 'orvGreyGrey10DarkEditedPressed'), ('missingSwatch1C1D26', white)
    items = (('ComboboxItemList', 24, light, ('Asap', 14), (8, 0, 8, 0), None),
             ('ComboboxItemListDark', 24, dark, ('Asap', 14), (8, 0, 8, 0), None),
             ('ComboboxItemListMini', 20, light, ('Asap', 12), (8, 0, 8, 0), None),
             ('ComboboxItemListTool', 24, dark, ('Asap', 14), (8, 0, 8, 0), None),
             ('ComboboxItemJetMiniDark', 20, dark, ('JetBrains Mono', 12), (8, 0, 8, 0), None),
             ('ComboboxItemJetSmallDark', 24, dark, ('JetBrains Mono', 14), (8, 0, 8, 0), None),
             ('ComboboxItemLibraryList', 40, ('orvGreyGrey3InspectorHover', 'orvGreyGrey2InspectorBkg'),
              ('Asap Condensed', 18), (14, 6, 6, 6), white))
    for name, height, (feedback, color), (family, pixels), pad, selected_color in items:
        mono = family == 'JetBrains Mono'
        base = dict(font=(family, pixels, '' if mono or family == 'Asap Condensed' else 'Medium'), color=color,
                    text='"Text"', pad=pad, halign='Text.AlignLeft')
        body = ['id: root', '', 'property alias activeFeedback: activeFeedbackPart.partData',
                'property alias pressFeedback: pressFeedbackPart.partData', '']
        body += block('defaultText: TextData', text_data(**base))
        if name != 'ComboboxItemListTool':
            body += block('selectedDefaultText: TextData',
                          text_data(**dict(base, font=(family, pixels, 'Bold'), color=selected_color or color)))
        background = ['implicitWidth: 44', 'implicitHeight: %d' % height, '']
        if name == 'ComboboxItemListTool':
            background += block('SketchControlMaterialPart',
                                 ['id: selectedPart', 'objectName: "selectedBackground"', 'anchors.fill: parent',
                                  'visible: root.selected']
                                 + block('partData: RectangleData', rect_data('missingSwatchC7C7C8', 0.25))) + ['']
        background += (feedback_part('activeFeedbackPart', 'root.activeState', feedback, 0.25, 0) + ['']
                       + feedback_part('pressFeedbackPart', 'root.pressedState', feedback, 0.5, 0))
        body += [''] + block('background: Item', background)
        write_qml(name, CONTROL_IMPORTS, block('BaseSketchComboBoxItem', body),
                  'Design item "%s" of a combo-box list.' % name)


def write_comboboxes():
    D, O = 'UIElementsBackgroundDefaultBackground', 'UIElementsBackgroundOpenedBackground'
    Dd, Od = 'UIElementsBackgroundDefaultBackgroundDark', 'UIElementsBackgroundOpenedBackgroundDark'
    Os = 'UIElementsBackgroundOpenedBackgroundShadow'
    P, Pd = 'UIElementsBackgroundPopupBackground', 'UIElementsBackgroundPopupBackgroundDark'
    light, dark = 'missingSwatchC7C7C8', 'missingSwatch1C1D26'
    arrow, white_arrow = 'UIElementsIconArrowDown', 'UIElementsIconArrowDownWhite'
    # name, height, backgrounds, feedback, indicator (symbol, top, right, mode), field, popup, item
    boxes = (('ComboboxSmall', 24, (D, O), light, (arrow, 4, 4, 'fade'), 'TextfieldSmallForCombo', P,
              'ComboboxItemList'),
             ('ComboboxSmallDark', 24, (Dd, Od), dark, (white_arrow, 4, 4, None), 'TextfieldSmallDarkForCombo', Pd,
              'ComboboxItemListDark'),
             ('ComboboxMini', 20, (D, O), light, (arrow, 2, 4, 'active'), 'TextfieldMiniForCombo', P,
              'ComboboxItemListMini'),
             ('ComboboxJetMiniDark', 20, (Dd, Od), dark, (white_arrow, 2, 4, None), 'TextfieldJetMiniDarkForCombo',
              Pd, 'ComboboxItemJetMiniDark'),
             ('ComboboxJetSmallDark', 24, (Dd, Od), dark, (white_arrow, 4, 4, None), 'TextfieldJetSmallDarkForCombo',
              Pd, 'ComboboxItemJetSmallDark'),
             ('ComboboxToolText', 24, (Dd, Od), dark, (white_arrow, 4, 4, 'disabled'), 'TextfieldToolTextForCombo',
              Pd, 'ComboboxItemListTool'),
             ('ComboboxLibrary', 40, 'material', dark, (white_arrow, 12, 12, None), 'TextfieldLibrary',
              'UIElementsBackgroundFocusedBackgroundDarkSquare', 'ComboboxItemLibraryList'),
             ('ComboboxSearchWithError', 24, (D, Os), None, None, 'TextfieldSearchSmallForCombo', P,
              'ComboboxItemList'),
             ('ComboboxSearchMiniWithError', 20, (D, Os), None, None, 'TextfieldSearchMiniForCombo', P,
              'ComboboxItemListMini'))
    for name, height, backgrounds, feedback, indicator, field, popup_background, item in boxes:
        search = feedback is None
        body = ['id: root', '', 'property alias focusFeedback: focusFeedbackPart.partData']
        if feedback:
            body += ['property alias hoverFeedback: hoverFeedbackPart.partData',
                     'property alias pressFeedback: pressFeedbackPart.partData']
        body.append('property alias textfield: textfield')
        if search:
            body += ['property alias override_%sBackground: backgroundItem.override_%sBackground' % (state, state)
                     for state in ('default', 'hovered', 'pressed', 'disabled', 'opened')]
        if indicator:
            body += ['property alias override_%sIndicator: indicatorItem.override_%sIndicator' % (state, state)
                     for state in ('default', 'disabled')]
        body.append('property alias override_popupBackground: popupBackgroundPart.contentItem')
        body += ['', '// A sample model; the using code sets its own.',
                 'model: ["Apple", "Banana", "Kiwi", "Lemon", "Orange", "Papaya", "Peach"]',
                 'padding: 0']
        if name == 'ComboboxLibrary':
            body.append('rightPadding: 30')
        body.append('itemHeight: %d' % height)
        if name == 'ComboboxSearchWithError':
            body.append('itemElide: Text.ElideMiddle')
        ring_color = '#F39200' if search else 'orvColorOrangeOrv'
        body += [''] + block('SketchControlMaterialPart',
                             ['id: focusFeedbackPart', 'objectName: "focusFeedback"', 'anchors.fill: parent',
                              'visible: root.visualFocus', 'z: 2']
                             + block('partData: RectangleData',
                                     rect_data('transparent', radius=3, border=(ring_color, 1, 'Inside'))))
        feedback_lines = []
        if feedback:
            radius = 0 if name == 'ComboboxLibrary' else 3
            feedback_lines = ([''] + feedback_part('hoverFeedbackPart', 'root.hoveredState', feedback, 0.25, radius)
                              + [''] + feedback_part('pressFeedbackPart', 'root.pressedState', feedback, 0.5,
                                                     radius))
        width = 200
        bg = ['id: backgroundItem', 'control: root', 'implicitWidth: %d' % width, 'implicitHeight: %d' % height]
        if backgrounds == 'material':
            bg += block('defaultBackground: RectangleData', rect_data('orvGreyGrey8DarkBkgOver'))
            kind = 'SketchComboBoxMaterialFeedbackBackground'
        else:
            for state, symbol_type in zip(('default', 'opened'), backgrounds):
                bg += block('override_%sBackground: %s' % (state, symbol_type),
                            ['id: %sBackground' % state, 'objectName: "%sBackground"' % state,
                             'implicitWidth: %d' % width, 'implicitHeight: %d' % height])
            if not search:
                bg.append('override_disabledBackground: null')
            kind = 'SketchComboBoxSymbolBackground' if search else 'SketchComboBoxSymbolFeedbackBackground'
        body += [''] + block('background: %s' % kind, bg + feedback_lines)
        if indicator:
            symbol_type, top, right, mode = indicator
            ind = ['id: indicatorItem', 'objectName: "indicator"', 'control: root', 'width: 16', 'height: 16',
                   'x: root.width - width - %d' % right, 'y: %d' % top,
                   '// Points up while the list is open.',
                   'rotation: root.popup.visible ? -180 : 0']
            ind += block('Behavior on rotation', ['NumberAnimation { duration: root.indicatorAnimationDurationInMilliseconds }'])
            if mode == 'fade':
                ind += ['opacity: root.hovered ? 1 : 0', 'visible: opacity > 0']
                ind += block('Behavior on opacity',
                             ['NumberAnimation { duration: root.indicatorAnimationDurationInMilliseconds }'])
            elif mode == 'active':
                ind.append('visible: root.down || root.hovered')
            ind += block('override_defaultIndicator: %s' % symbol_type,
                         ['id: defaultIndicator', 'objectName: "defaultIndicator"'])
            if mode == 'disabled':
                ind += block('override_disabledIndicator: %s' % symbol_type,
                             ['id: disabledIndicator', 'objectName: "disabledIndicator"', 'opacity: 0.4'])
            body += [''] + block('indicator: SketchComboBoxSymbolIndicator', ind)
        text = ['id: textfield', 'objectName: "textfield"']
        if name == 'ComboboxLibrary':
            text += ['implicitWidth: 170', 'implicitHeight: 40']
        text += ['enabled: root.editable', 'canUseDisabledState: !root.enabled', 'autoScroll: root.editable',
                 'validator: root.validator', 'selectByMouse: root.selectTextByMouse',
                 'placeholderText: root.placeholderText',
                 'text: root.editable ? root.editText : root.displayText', 'elide: Text.ElideRight',
                 'showTooltipWhenTruncated: true']
        if indicator:
            text += ['// Clicks on the arrow reach the combo box, which opens its list.']
            text += block('containmentMask: QtObject',
                          ['function contains(point: point): bool {',
                           '    return point.x < indicatorItem.x - textfield.x && point.x >= 0 && point.y >= 0',
                           '           && point.y < textfield.height',
                           '}'])
        body += [''] + block('contentItem: %s' % field, text)
        role = ('(root.%s ? (Array.isArray(root.model) ? modelData[root.%s] : model[root.%s])'
                ' : modelData)')
        body += [''] + block('delegate: %s' % item,
                             ['id: popupItem', 'objectName: "popupItem"',
                              'width: ListView.view ? ListView.view.width : implicitWidth',
                              'isFirst: index === 0', 'isLast: index === root.count - 1',
                              'highlighted: root.highlightedIndex === index', 'elide: root.itemElide',
                              'wrapMode: root.itemWrapMode', 'maximumLineCount: root.itemMaximumLineCount',
                              'selected: root.isCurrentIndex(index, %s)' % (role % ('valueRole', 'valueRole', 'valueRole')),
                              'text: root.prettyPrint(%s)' % (role % ('textRole', 'textRole', 'textRole'))])
        body += [''] + block('comboboxPopup.background: SketchControlSymbolPart',
                             ['id: popupBackgroundPart']
                             + block('contentItem: %s' % popup_background,
                                     ['id: popupBackground', 'objectName: "popupBackground"',
                                      'implicitWidth: 200', 'implicitHeight: root.itemHeight']))
        body += [''] + block('override_popupScrollbar: Scrollbar',
                             ['objectName: "popupScrollbar"', '// The list puts it at its right edge.',
                              'width: 10', 'implicitHeight: root.itemHeight',
                              'policy: root.comboboxPopupListView.contentHeight > root.comboboxPopupListView.height'
                              ' ? T.ScrollBar.AlwaysOn : T.ScrollBar.AlwaysOff'])
        write_qml(name, CONTROL_IMPORTS + ['import QtQuick.Templates 2.15 as T'], block('SketchComboBox', body),
                  'Design combo box "%s".' % name)


# ----------------------------------------------------------------------------------------
# Menus and their items; the menu buttons that open them

def write_menus():
    for name, feedback, color in (('UIElementsMenuItemMenuItem', 'missingSwatchC7C7C8', 'orvGreyGrey7Dark1Bkg'),
                                  ('UIElementsMenuItemMenuItemDark', 'missingSwatch1C1D26',
                                   'orvGreyGrey3InspectorHover')):
        base = dict(font=('Asap', 14, 'Medium'), color=color, text='"Text"', pad=(8, 0, 32, 0),
                    halign='Text.AlignLeft')
        body = ['id: root', '', 'property alias activeFeedback: activeFeedbackPart.partData',
                'property alias pressFeedback: pressFeedbackPart.partData', '']
        body += block('defaultText: TextData', text_data(**base))
        body += block('disabledText: TextData', text_data(**dict(base, opacity=0.4)))
        body += [''] + block('background: Item', ['implicitWidth: 68', 'implicitHeight: 28', '']
                             + feedback_part('activeFeedbackPart', 'root.activeState', feedback, 0.25, 0) + ['']
                             + feedback_part('pressFeedbackPart', 'root.pressedState', feedback, 0.5, 0))
        write_qml(name, CONTROL_IMPORTS, block('SketchMenuItem', body), 'Design menu item "%s".' % name)

    dark_image = image('MenuDark', 'defaultBackground', 76, 36,
                       paint_frame(hexcol('orvGreyGrey9Dark2Bkg'), margins=(4, 4, 4, 4)))
    for name, item in (('MenuMenu', 'UIElementsMenuItemMenuItem'), ('MenuDark', 'UIElementsMenuItemMenuItemDark')):
        body = ['id: root', '']
        if name == 'MenuMenu':
            body.append('property alias override_defaultBackground: backgroundPart.contentItem')
        else:
            body.append('property alias defaultBackground: backgroundPart.partData')
        body += ['// Sample actions for a preview; the using code sets its own contentData.',
                 'property list<QtObject> testActions: [',
                 '    T.Action { text: "Action 1" },', '    T.Action { text: "Action 2" }', ']', '',
                 'contentData: testActions', '']
        body += block('delegate: %s' % item, ['objectName: "item"', 'text: action ? action.text : ""',
                                               'onImplicitWidthChanged: root.adjustWidth()'])
        if name == 'MenuMenu':
            body += [''] + block('background: SketchControlSymbolPart',
                                 ['id: backgroundPart'] + block(
                                     'contentItem: UIElementsBackgroundMenuBackground',
                                     ['id: defaultBackground', 'objectName: "defaultBackground"',
                                      'implicitWidth: 68', 'implicitHeight: 28']))
        else:
            body += [''] + block('background: SketchControlImagePart',
                                 ['id: backgroundPart', 'implicitWidth: 68', 'implicitHeight: 28']
                                 + block('partData: ImageData', ['source: "%s"' % dark_image, 'topInset: -4',
                                                                 'bottomInset: -4', 'leftInset: -4',
                                                                 'rightInset: -4']))
        write_qml(name, CONTROL_IMPORTS + ['import QtQuick.Templates 2.15 as T'], block('SketchMenu', body),
                  'Design menu "%s".' % name)


def write_menu_buttons():
    orange = 'orvColorOrangeOrv'
    light = (('material', {'checkedDefault': dict(fill='orvGreyGrey1TextfieldBkg', radius=3)}),
             ('orvGreyGrey3InspectorHover', None, (0.5, 0.5)),
             {'default': ('UIElementsIconMenu', None), 'disabled': ('UIElementsIconMenu', 0.4)})
    dark = (('material', {'checkedDefault': dict(fill='orvGreyGrey9', opacity=0.5, radius=3)}),
            ('orvGreyGrey9Dark2Bkg',),
            {'default': ('UIElementsIconMenuWhite', None), 'disabled': ('UIElementsIconMenu', 0.4)})
    for suffix, (background, feedback, icons), menu in (('', light, 'MenuMenu'), ('Dark', dark, 'MenuDark'),
                                                         ('DarkPopup', light, 'MenuDark')):
        for side in ('Left', 'Right'):
            name = 'MenuButton%s%s' % (side, suffix)
            x = 'root.width - width' if side == 'Left' else '0'
            menu_lines = block('%s' % menu, ['id: menuItem', 'objectName: "menu"', 'x: %s' % x, 'y: 28',
                                             'onOpened: root.checked = true', 'onClosed: root.checked = false'])
            button(name, (24, 29), background, (orange, 1, 'Center', 3), feedback,
                   states_of(dict(text='""', pad=(4, 4, 4, 9))), icon=('vector', icons), toggle=True,
                   root_extra=['property alias menu: menuItem', '',
                               'onClicked: menuItem.opened ? menuItem.close() : menuItem.open()',
                               'onVisibleChanged: if (!visible) menuItem.close()'],
                   extra_items=[menu_lines],
                   comment='Design menu button "%s": a toggle that opens its menu below it, %s-aligned.'
                           % (name, 'right' if side == 'Left' else 'left'))


def write_toolbox():
    """The rich-text tool box: seven format toggles, the alignment and the colour pop-up toggles."""
    source = image('Toolbox', 'defaultBackground', 303, 32,
                   paint_frame('#ffffff', margins=(2, 2, 2, 2), radius=3))
    toggles = (('boldButton', None), ('italicButton', 0xE810), ('underlinedButton', 0xE81C),
               ('dashedButton', 0xE808), ('bulletButton', 0xE803), ('linkButton', 0xE833),
               ('imageButton', 0xE834))
    body = ['id: root', '', 'property alias defaultBackground: defaultBackground']
    body += ['property alias %s: %s' % (name, name) for name, _ in toggles]
    body += ['property alias alignToggle: alignToggle', 'property alias colorToggle: colorToggle', '',
             'implicitWidth: 299', 'implicitHeight: 28', '']
    body += block('BorderImage', ['id: defaultBackground', 'objectName: "defaultBackground"', 'anchors.fill: parent',
                                  'anchors.margins: -2', 'source: "%s"' % source, 'border.left: 6',
                                  'border.right: 6', 'border.top: 6', 'border.bottom: 6'])
    for x in (27, 56, 85, 114, 143, 172, 201, 250):
        body += [''] + block('Rectangle', ['x: %d' % x, 'y: 4', 'width: 1', 'height: 20',
                                           'color: %s' % col('orvGreyGrey1TextfieldBkg')])
    for index, (name, code) in enumerate(toggles):
        lines = ['id: %s' % name, 'objectName: "%s"' % name, 'x: %d' % (3 + 29 * index), 'y: 4', 'width: 20',
                 'height: 20']
        if code is not None:
            text = glyph_text('orvtarnel-icons', code)
            # The disabled state shows the default text data.
            lines += ['defaultText.text: %s' % text]
        body += [''] + block('ToggleIcon', lines)
    body += [''] + block('TogglePopup', ['id: alignToggle', 'objectName: "alignToggle"', 'x: 206', 'y: 4',
                                         'width: 40', 'height: 20'])
    body += [''] + block('TogglePopupColor', ['id: colorToggle', 'objectName: "colorToggle"', 'x: 255', 'y: 4',
                                              'width: 40', 'height: 20'])
    write_qml('Toolbox', CONTROL_IMPORTS, block('Item', body), 'Design tool box "Toolbox" of the rich-text toolbar.')


# ----------------------------------------------------------------------------------------
# Message popups, error messages and the slider

POPUP_IMPORTS = ['import QtQuick 2.15', 'import QtQuick.Templates 2.15 as T', 'import ZqSketchQuick 1.0',
                 'import ZqSketchQuick.Controls 1.0', 'import ZqSketchQuick.Controls.impl 1.0',
                 'import Tarnel.UI.Sketch 1.0']


def text_lines(name, where, style_lines):
    return block('SketchText', ['id: %s' % name, 'objectName: "%s"' % name] + where + style_lines)


def popup(name, content, size, extra_root=(), footer_fill='transparent', comment=None):
    background = image(name, 'defaultBackground', 42, 42,
                       paint_frame('#f8f8f8', shadow='#000000', margins=(4, 8, 6, 6), radius=4))
    body = ['id: root', '', 'property alias defaultBackground: backgroundPart.partData',
            'property alias footer: footer']
    body += list(extra_root)
    body += block('property RectangleData modalOverlay: RectangleData',
                  rect_data('orvGreyGrey9', 0.4))
    body += ['', 'modal: true', 'implicitWidth: %s' % size[0], 'implicitHeight: %s' % size[1], '']
    body += block('background: SketchControlImagePart', [
        'id: backgroundPart'] + block('partData: ImageData', [
            'source: "%s"' % background, 'topInset: -4', 'bottomInset: -8', 'leftInset: -6', 'rightInset: -6']))
    body += ['', '// The overlay ignores an opacity: the dimming is its colour\'s alpha.']
    body += block('T.Overlay.modal: Rectangle', [
        'color: SketchUtils.multiplyAlpha(root.modalOverlay.fillColor, root.modalOverlay.opacity)'])
    footer = block('SketchRectangle', [
        'id: footer', 'objectName: "footer"', 'anchors.left: parent.left', 'anchors.right: parent.right',
        'anchors.bottom: parent.bottom', 'anchors.margins: 16', 'height: 26']
        + block('layerStyle: SketchLayerStyle', ['fillColor: %s' % col(footer_fill), 'borderWidth: 0']))
    body += [''] + block('contentItem: Item', list(content) + ([''] if content else []) + footer)
    write_qml(name, POPUP_IMPORTS, block('SketchPopup', body), comment or 'Design message popup "%s".' % name)


def write_popups():
    popup('PopupBase', [], ('400', '200'), footer_fill='bGhelp')
    message_where = ['anchors.fill: parent', 'anchors.leftMargin: 48', 'anchors.rightMargin: 48',
                     'anchors.topMargin: 48', 'anchors.bottomMargin: 58']
    popup('PopupMessage', text_lines('message', message_where, [
        'textStyle: TarnelUISketchTheme.messagePopup', 'text: "Message\u2026"']),
        ('Math.max(400, message.implicitWidth + 48 + 48)', 'message.y + Math.max(message.implicitHeight, 94) + 58'),
        ['property alias text: message.text', 'property alias message: message',
         '// Extra children go into the footer.', 'default property alias footerData: footer.data', ''])
    informative = text_lines('message', ['anchors.left: parent.left', 'anchors.right: parent.right',
                                         'anchors.top: parent.top', 'anchors.margins: 48',
                                         'height: Math.max(implicitHeight, 21)'],
                             ['textStyle: TarnelUISketchTheme.messagePopup', 'text: "Message\u2026"'])
    informative += [''] + text_lines('information', [
        'anchors.left: parent.left', 'anchors.right: parent.right', 'anchors.top: message.bottom',
        'anchors.bottom: parent.bottom', 'anchors.leftMargin: 48', 'anchors.rightMargin: 48',
        'anchors.topMargin: 16', 'anchors.bottomMargin: 58'],
        block('textStyle: SketchTextStyle', ['textStyle: TarnelUISketchTheme.messagePopup',
                                             'font: Qt.font({ family: "Asap", pixelSize: 15 })'])
        + ['text: "Information/explication"'])
    popup('PopupInformativeMessage', informative,
          ('Math.max(400, Math.max(message.implicitWidth, information.implicitWidth) + 48 + 48)',
           'message.y + message.height + 16 + Math.max(information.implicitHeight, 57) + 58'),
          ['property alias text: message.text', 'property alias informativeText: information.text',
           'property alias message: message', 'property alias information: information',
           '// Extra children go into the footer.', 'default property alias footerData: footer.data', ''])


# Every error message follows whether its field can be seen: the fields close the message while
# it reads false.
ERROR_MESSAGE_FIELD_IN_VIEW = [
    '// Whether the field showing the message lies, at least in part, inside every clipping item',
    '// above it: a field scrolled out of a clipped view shows no message. Checked while the field is',
    '// in error or the message is open; a field closes or opens the message on each change, and a',
    '// message opened by another item closes while that item is out of view and opens again after.',
    'property bool fieldInView: true',
    'property bool _closedOutOfView: false',
    '',
    ] + block('function _fieldIsInView()', [
        'const field = root.parent',
        'if (!field)',
        '    return true',
    ] + block('for (let above = field.parent; above; above = above.parent)', [
        'if (!above.clip)',
        '    continue',
        'const at = field.mapToItem(above, 0, 0)',
        'if (at.x + field.width <= 0 || at.y + field.height <= 0 || at.x >= above.width || at.y >= above.height)',
        '    return false',
    ]) + ['return true']) + [''] + block('onFieldInViewChanged:', [
        'if (root.parent && typeof root.parent.updateErrorMessage === "function") {',
        '    root.parent.updateErrorMessage(false)',
        '} else if (!root.fieldInView && root.opened) {',
        '    root._closedOutOfView = true',
        '    root.close()',
        '} else if (root.fieldInView && root._closedOutOfView) {',
        '    root._closedOutOfView = false',
        '    root.open()',
        '}',
    ]) + [''] + block('Timer', [
        'interval: 50',
        'repeat: true',
        'running: root.parent !== null && root.parent.Window.window !== null',
        '         && (root.parent.errorState === true || root.opened || root._closedOutOfView)',
        'onRunningChanged: root.fieldInView = root._fieldIsInView()',
        'onTriggered: root.fieldInView = root._fieldIsInView()',
    ]) + ['']


def error_message(name, pad, right):
    source = image(name, 'defaultBackground', 32, 32,
                   paint_frame('#ffffff', '#ff0000', margins=(4, 4, 4, 4), radius=3))
    body = ['id: root', '', 'property alias defaultBackground: backgroundPart.partData',
            'property alias textItem: textItem', 'property alias defaultText: textItem.textData']
    body += ['property alias %s: textItem.%s' % (prop, prop)
             for prop in ('wrapMode', 'elide', 'truncated', 'maximumLineCount', 'horizontalAlignment',
                          'verticalAlignment')]
    if right:
        body.append('property alias errorIcon: errorIcon')
    body += ['',
             'implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,',
             '                        implicitContentWidth + leftPadding + rightPadding)',
             'implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,',
             '                         implicitContentHeight + topPadding + bottomPadding)']
    body += ERROR_MESSAGE_FIELD_IN_VIEW
    body += ['closePolicy: T.Popup.NoAutoClose', 'margins: 6'] + padding_bindings() + text_bindings() + ['']
    part = block('SketchControlImagePart', ['id: backgroundPart'] + (['anchors.fill: parent'] if right else [])
                 + block('partData: ImageData', ['source: "%s"' % source, 'topInset: -4', 'bottomInset: -4',
                                                 'leftInset: -4', 'rightInset: -4']))
    if right:
        body += block('background: Item', [
            'implicitWidth: backgroundPart.implicitWidth', 'implicitHeight: backgroundPart.implicitHeight', '']
            + part + [''] + block('UIElementsIconWarning', ['id: errorIcon', 'objectName: "errorIcon"', 'x: 7',
                                                           'y: 2', 'width: 16', 'height: 16']))
    else:
        body += ['background: ' + part[0]] + part[1:]
    body += [''] + block('contentItem: SketchControlTextPart', [
        'id: textItem', 'text: root.text', 'font: root.font']
        + block('textData: TextData', text_data(style='textfieldInfoError', text='"Error message"', pad=pad,
                                                valign=None)))
    write_qml(name, POPUP_IMPORTS, block('T.ToolTip', body),
              'Design error message "%s", shown by text fields and areas.' % name)


def write_error_messages():
    error_message('UIElementsError', (23, 6, 4, 2), False)
    error_message('UIElementsErrorRight', (27, 2, 4, 2), True)


def write_slider():
    body = ['id: root', '']
    body += ['property alias %s: %s' % (name, name) for name in ('defaultBackground', 'disabledBackground')]
    body += ['property alias %sHandle: handlePart.%sHandle' % (state, state)
             for state in ('default', 'focused', 'pressed', 'hovered', 'disabled')]
    body += ['property alias handlePart: handlePart', '']
    slots = []
    for kind, role in (('Background', 'Background'), ('Progress', 'Progress')):
        lines = []
        for state in ('default', 'disabled'):
            symbol_type = 'UIElementsBackgroundSlider%s%s' % (state.capitalize(), role)
            inner = ['id: %s%s' % (state, role), 'objectName: "%s%s"' % (state, role)]
            if kind == 'Progress':
                inner = ['objectName: "%s%s"' % (state, role)]
            lines += block('override_%s%s: %s' % (state, role, symbol_type), inner)
            lines += ['%s%s_topPadding: 4' % (state, role), '%s%s_bottomPadding: 4' % (state, role)]
        slots.append(lines)
    progress = block('SketchSliderSymbolProgress', [
        'id: progressItem', 'control: root', 'width: root.visualPosition * parent.width', 'height: parent.height']
        + slots[1])
    body += block('background: SketchSliderSymbolBackground', [
        'id: backgroundItem', 'control: root',
        'x: root.leftPadding + (root.horizontal ? 0 : (root.availableWidth - width) / 2)',
        'y: root.topPadding + (root.horizontal ? (root.availableHeight - height) / 2 : 0)',
        'width: root.horizontal ? root.availableWidth : implicitWidth',
        'height: root.horizontal ? implicitHeight : root.availableHeight'] + slots[0] + [''] + progress)
    handles = (('default', 123, 1.5, 'orvGreyGrey4', None), ('focused', 120, 0, 'orvGreyGrey4',
                                                            ('orvColorOrangeOrv', 2, 'Outside')),
               ('pressed', 120, 0, 'orvGreyGrey4', (('orvColorWhite', 2, 'Outside'))),
               ('hovered', 120, 0, 'orvGreyGrey4', None), ('disabled', 123, 1.5, 'orvGreyGrey6Disconnected', None))
    handle = ['id: handlePart', 'control: root', '',
              '// The drawn handle is 130 less its right padding wide: 10 under the mouse, 7 otherwise.',
              'readonly property real handleWidth: root.pressed || root.hovered ? 10 : 7', '',
              'width: 130', 'height: 10', 'anchors.verticalCenter: parent.verticalCenter', 'x: -handleWidth / 2']
    for state, right, vertical, fill, border in handles:
        handle += block('%sHandle: RectangleData' % state,
                        rect_data(fill, border=border, paddings=(0, vertical, right, vertical)))
    body += [''] + block('handle: Item', [
        'x: root.leftPadding + (root.horizontal ? root.visualPosition * (root.availableWidth - width)',
        '                                       : (root.availableWidth - width) / 2)',
        'y: root.topPadding + (root.horizontal ? (root.availableHeight - height) / 2',
        '                                      : root.visualPosition * (root.availableHeight - height))',
        'width: 0', 'height: 0', ''] + block('SketchSliderMaterialHandle', handle))
    write_qml('SliderDark', CONTROL_IMPORTS, block('SketchSlider', body), 'Design dark slider "SliderDark".')


# ----------------------------------------------------------------------------------------
# Text fields: BaseSketchTextField with state backgrounds, hover and error feedback, the
# kit's text data and an error message that opens by fixed rules; four fields drawn only
# with background symbols on SketchSymbolTextField

BACKGROUND_SYMBOLS = {
    'D': 'UIElementsBackgroundDefaultBackground', 'F': 'UIElementsBackgroundFocusedBackground',
    'Dd': 'UIElementsBackgroundDefaultBackgroundDark', 'Fd': 'UIElementsBackgroundFocusedBackgroundDark',
    'Xd': 'UIElementsBackgroundDisabledBackgroundDark', 'H': 'UIElementsBackgroundHoveredBackground',
    'Hd': 'UIElementsBackgroundHoveredBackgroundDark',
}
INPUT_STATES = ('default', 'focused', 'disabled')
ASAP12_ITALIC = ('Asap', 12, 'Medium')


def pads(left, right=None, top=0, bottom=0):
    """Paddings left, top, right, bottom as the tables write them: "pad a" or "pad a,b"."""
    return (left, top, left if right is None else right, bottom)


def selection_data():
    return block('selection: RectangleData', rect_data('orvColorOrangeOrvLight', 0.4))


def error_feedback_part(fill, target='root'):
    body = ['id: errorFeedbackPart', 'objectName: "errorFeedback"', 'anchors.fill: parent',
            'visible: %s.errorState' % target]
    body += block('partData: RectangleData', rect_data(fill or 'transparent', radius=3,
                                                        border=('orvColorErrorOrv', 1, 'Inside')))
    return block('SketchControlMaterialPart', body)


def error_message_lines(kind='UIElementsError', where=None, target='root'):
    """The error message and the rules that open and close it."""
    place = where or ['y: %s.height - height + 23' % target]
    if target == 'root':
        lines = block(kind, ['id: errorMessage', 'objectName: "errorMessage"'] + place)
    else:
        # A scroll view would take a child into its content: the message is held in a property.
        lines = block('property %s _errorMessage: %s' % (kind, kind),
                      ['id: errorMessage', 'objectName: "errorMessage"', 'parent: root'] + place)
    lines += ['',
              '// Opens the error message while the input is in error, visible and in a window (a popup',
              '// cannot open without one), with active focus when onlyOpenErrorPopupInActiveFocus, and',
              '// not scrolled out of a clipped view.',
              'function updateErrorMessage(visibilityChanged) {',
              '    if (!%s.errorState || (root.onlyOpenErrorPopupInActiveFocus && !%s.activeFocus)' % (target, target),
              '            || (visibilityChanged && !root.visible) || !errorMessage.fieldInView)',
              '        errorMessage.close()',
              '    else if (root.visible && root.Window.window !== null)',
              '        errorMessage.open()',
              '}', '']
    return lines


def error_message_handlers(target='root'):
    if target == 'root':
        return ['onActiveFocusChanged: updateErrorMessage(false)', 'onErrorStateChanged: updateErrorMessage(false)',
                'onVisibleChanged: updateErrorMessage(true)', '// The message learns the new window after the field: it opens once the window change is done.',
                'Window.onWindowChanged: Qt.callLater(updateErrorMessage, false)']
    return block('property Connections _errorStateConnections: Connections', ['target: %s' % target,
                                 'function onActiveFocusChanged() { root.updateErrorMessage(false) }',
                                 'function onErrorStateChanged() { root.updateErrorMessage(false) }']) + [
        'onVisibleChanged: updateErrorMessage(true)', '// The message learns the new window after the field: it opens once the window change is done.',
                'Window.onWindowChanged: Qt.callLater(updateErrorMessage, false)']


def textfield(name, height, backgrounds, hover, text, placeholder=None, error=None, width=200, combo=False,
              texts=None, hover_radius=3):
    """backgrounds: ('symbol', {state: key}) | ('material', {state: rect_data args}) | ('item',);
    text: text_data kwargs of the default text; placeholder: None (none) or text_data overrides;
    error: None, 'err', ('err', ring fill), 'message' (no ring) or 'header'; texts: other text states."""
    body = ['id: root', '']
    kind = backgrounds[0]
    if kind == 'symbol':
        for state in INPUT_STATES:
            if state in backgrounds[1]:
                body.append('property alias %sBackground: %sBackground' % (state, state))
            else:
                body.append('property Item %sBackground: null' % state)
    if hover:
        body.append('property alias hoverFeedback: hoverFeedbackPart.partData')
    has_ring = error not in (None, 'message')
    if has_ring:
        body.append('property alias errorFeedback: errorFeedbackPart.partData')
    if error:
        body += ['property alias errorMessage: errorMessage', 'property bool onlyOpenErrorPopupInActiveFocus: false']
    body += ['', 'implicitWidth: %s' % width, 'implicitHeight: %s' % height, '']
    parts = []
    if hover:
        parts += block('SketchControlMaterialPart', [
            'id: hoverFeedbackPart', 'objectName: "hoverFeedback"', 'anchors.fill: parent',
            'visible: root.hoveredState'] + block('partData: RectangleData', rect_data(hover, 0.25, radius=hover_radius)))
    if has_ring:
        parts += error_feedback_part(error[1] if isinstance(error, tuple) else None)
    if kind == 'symbol':
        bg = ['id: backgroundItem', 'control: root', 'implicitWidth: %s' % width]
        for state in INPUT_STATES:
            if state in backgrounds[1]:
                bg += block('override_%sBackground: %s' % (state, BACKGROUND_SYMBOLS[backgrounds[1][state]]), [
                    'id: %sBackground' % state, 'objectName: "%sBackground"' % state,
                    'implicitWidth: %s' % width, 'implicitHeight: %s' % height])
        body += block('background: SketchTextFieldSymbolFeedbackBackground', bg + ([''] if parts else []) + parts)
    elif kind == 'material':
        bg = ['id: backgroundItem', 'control: root', 'implicitWidth: %s' % width, 'implicitHeight: %s' % height]
        for state in INPUT_STATES:
            bg += block('%sBackground: RectangleData' % state, rect_data(**backgrounds[1][state]))
        body += block('background: SketchTextFieldMaterialFeedbackBackground', bg + [''] + parts)
    else:
        body += block('background: Item', ['id: backgroundItem', 'implicitWidth: %s' % width,
                                           'implicitHeight: %s' % height, ''] + parts)
    text = dict(text)
    text.setdefault('text', '"Text"')
    text.setdefault('halign', 'Text.AlignLeft')
    body += [''] + block('defaultText: TextData', text_data(**text))
    if combo:
        body.append('disabledText: null')
    elif 'disabled' not in (texts or {}):
        body += block('disabledText: TextData', text_data(**dict(text, opacity=0.4)))
    for state, change in (texts or {}).items():
        body += block('%sText: TextData' % state, text_data(**dict(text, **change)))
    if placeholder is None:
        body.append('placeholder: null')
    else:
        data = dict(style='currentTextDarkPlaceholder', text='"Placeholder"', pad=text['pad'], halign=text['halign'])
        data.update(placeholder)
        body += block('placeholder: TextData', text_data(**data))
    body += selection_data()
    if error:
        where = ['y: 7'] if error == 'header' else None
        body += [''] + error_message_lines('UIElementsErrorRight' if error == 'header' else 'UIElementsError', where)
        body += error_message_handlers()
    write_qml(name, CONTROL_IMPORTS, block('BaseSketchTextField', body), 'Design text field "%s".' % name)


def symbol_textfield(name, backgrounds, text, placeholder, size=(200, 24), selection=True, disabled=False):
    """A text field drawn only with background symbols given in the root's state slots."""
    body = ['id: root', '']
    for state in ('default', 'hovered', 'focused', 'disabled', 'error'):
        if state in backgrounds:
            body.append('property alias %sBackground: %sBackground' % (state, state))
        else:
            body.append('property Item %sBackground: null' % state)
    body += ['', 'implicitWidth: %s' % size[0], 'implicitHeight: %s' % size[1], '']
    for state, key in backgrounds.items():
        body += block('override_%sBackground: %s' % (state, BACKGROUND_SYMBOLS[key]), [
            'id: %sBackground' % state, 'objectName: "%sBackground"' % state,
            'implicitWidth: %s' % size[0], 'implicitHeight: %s' % size[1]])
    text = dict(text)
    text.setdefault('text', '"Text"')
    text.setdefault('halign', 'Text.AlignLeft')
    body += [''] + block('defaultText: TextData', text_data(**text))
    if disabled:
        body += block('disabledText: TextData', text_data(**dict(text, opacity=0.4)))
    if placeholder is None:
        body.append('placeholder: null')
    else:
        data = dict(style='currentTextDarkPlaceholder', text='"Placeholder"', pad=text['pad'], halign=text['halign'])
        data.update(placeholder)
        body += block('placeholder: TextData', text_data(**data))
    if selection:
        body += selection_data()
    write_qml(name, CONTROL_IMPORTS, block('SketchSymbolTextField', body), 'Design text field "%s".' % name)


def write_textfields():
    light, dark = 'orvGreyGrey3InspectorHover', 'orvGreyGrey9Dark2Bkg'
    swatch = 'missingSwatch1C1D26'
    condensed24 = ('Asap Condensed', 24, 'Bold')
    condensed20 = ('Asap Condensed', 20, 'Bold')
    jet12 = ('JetBrains Mono', 12, 'Bold')
    jet_italic = dict(font=ASAP12_ITALIC, italic=True)
    filled = 'currentTextLightFilled'
    sym = lambda d, f, x=None: ('symbol', dict([('default', d)] * bool(d) + [('focused', f)] * bool(f)
                                                + [('disabled', x)] * bool(x)))
    large = dict(color='orvGreyGrey10DarkEditedPressed', font=condensed24, pad=pads(4))
    textfield('TextfieldCondensedLarge', 32, sym('D', 'F'), light, large, {}, 'err')
    textfield('TextfieldCondensedLargeDark', 33, sym('Dd', 'Fd', 'Xd'), dark,
              dict(color='orvColorWhite', font=condensed24, pad=pads(4)), {}, 'err')
    textfield('TextfieldCondensedLargeHeader', 32, sym('D', 'F'), light, large, None, 'header')
    textfield('TextfieldCondensedMedium', 28, sym('D', 'F'), light,
              dict(color='orvGreyGrey10DarkEditedPressed', font=condensed20, pad=pads(4)), {}, 'err')
    textfield('TextfieldCondensedMediumDark', 28, sym('Dd', 'Fd', 'Xd'), dark,
              dict(color='orvColorWhite', font=condensed20, pad=pads(4)), {}, ('err', 'orvGreyGrey8DarkBkgOver'))
    textfield('TextfieldJet', 20, sym('D', 'F'), light,
              dict(color='missingSwatch2A2A2A', font=jet12, text='"new_argument"', pad=pads(5)),
              dict(jet_italic, pad=pads(4)), 'err')
    border = ('#99373940', 1, 'Center')
    textfield('TextfieldJetCenteredDark', 20,
              ('material', {'default': dict(fill='orvGreyGrey9', border=border, radius=2.1),
                            'focused': dict(fill='orvGreyGrey1TextfieldBkg', border=border, radius=2.1),
                            'disabled': dict(fill='orvGreyGrey1TextfieldBkg', border=border, radius=2.1)}),
              'missingSwatchC7C7C8', dict(style='countDefaultRight', font=jet12, halign='Text.AlignHCenter',
                                          text='"text"', pad=pads(5)),
              None, None, width=100, hover_radius=2.1,
              texts={state: {'color': 'orvGreyGrey7'} for state in ('focused', 'selection', 'disabled')})
    textfield('TextfieldJetDark', 24, sym('Dd', 'Fd', 'Xd'), swatch,
              dict(color='orvColorWhite', font=jet12, text='"new_argument"', pad=pads(5)),
              dict(jet_italic, pad=pads(4)), 'err')
    textfield('TextfieldJetMiniDarkForCombo', 20, sym(None, 'Dd'), swatch,
              dict(style=filled, color='orvColorWhite', font=jet12, pad=pads(4, 24)),
              dict(jet_italic, pad=pads(4, 24)), combo=True)
    textfield('TextfieldJetRightDark', 24,
              ('material', {'default': dict(fill='orvGreyGrey7bisDark1Bkg2'),
                            'focused': dict(fill='orvGreyGrey8DarkBkgOver'), 'disabled': dict(fill='orvGreyGrey7')}),
              dark, dict(style='textToolRempli', color='orvColorWhite', font=('JetBrains Mono', 18, 'Bold'),
                         halign='Text.AlignRight', pad=pads(5)), None, 'message', width=100)
    textfield('TextfieldJetSmallDarkForCombo', 24, sym(None, 'Dd'), swatch,
              dict(style=filled, color='orvColorWhite', font=('JetBrains Mono', 14, 'Bold'), pad=pads(4, 24)),
              dict(pad=pads(4, 24)), combo=True)
    textfield('TextfieldJetSmallDarkWithError', 20, sym('Dd', None), None,
              dict(color='orvColorWhite', font=jet12, text='"new_argument"', pad=pads(5)),
              dict(jet_italic, pad=pads(5, 3)), 'err')
    textfield('TextfieldMini', 20, sym('D', 'F'), light, dict(style=filled, font=('Asap', 12, 'Bold'), pad=pads(4)),
              dict(jet_italic), 'err')
    textfield('TextfieldMiniForCombo', 20, sym(None, 'D'), light,
              dict(style=filled, font=('Asap', 12, ''), pad=pads(4, 24)), dict(jet_italic), combo=True)
    textfield('TextfieldSearchMiniForCombo', 20, sym(None, 'D'), light,
              dict(style=filled, font=('Asap', 12, 'Bold'), pad=pads(4, 24)), dict(jet_italic), 'err', combo=True)
    textfield('TextfieldSearchSmallForCombo', 24, sym(None, 'D'), light, dict(style=filled, pad=pads(4, 24)), {},
              'err', combo=True)
    textfield('TextfieldSmall', 24, sym('D', 'F'), light, dict(style=filled, pad=pads(4)), {}, 'err')
    textfield('TextfieldSmallBoldForCombo', 24, sym(None, 'D'), light, dict(style=filled, pad=pads(4, 24)), {},
              combo=True)
    textfield('TextfieldSmallDark', 24, sym('Dd', 'Fd', 'Xd'), dark,
              dict(style='currentTextDarkFilled', font=('Asap', 14, 'Bold'), pad=pads(4, 6)), {},
              ('err', 'orvGreyGrey8DarkBkgOver'))
    textfield('TextfieldSmallDarkForCombo', 24, sym(None, 'Dd'), swatch,
              dict(style=filled, color='orvColorWhite', pad=pads(4, 24)), {}, combo=True)
    textfield('TextfieldSmallForCombo', 24, ('item',), light, dict(style=filled, pad=pads(4, 24)), {}, combo=True)
    textfield('TextfieldToolTextForCombo', 24, sym(None, 'Dd'), swatch,
              dict(style=filled, color='orvColorWhite', pad=pads(4, 24)), {}, combo=True)

    symbol_textfield('TextfieldJetSmallDark', {'default': 'Dd'},
                     dict(color='orvColorWhite', font=jet12, text='"new_argument"', pad=pads(5)),
                     dict(jet_italic, pad=pads(5, 3)), size=(200, 20), disabled=True)
    symbol_textfield('TextfieldLibrary', {}, dict(color='#FFFFFF', font=condensed24, text='"Classes"',
                                                  pad=pads(16, 14)), None, selection=False)
    symbol_textfield('TextfieldSearch', {'hovered': 'H', 'focused': 'F'}, dict(style=filled, pad=pads(4)),
                     dict(pad=pads(4)))
    symbol_textfield('TextfieldSearchDark', {'hovered': 'Hd', 'focused': 'Fd'},
                     dict(style='currentTextDarkFilled', font=('Asap', 14, 'Bold'), pad=pads(4, 6)),
                     dict(pad=pads(4)))


# ----------------------------------------------------------------------------------------
# Text areas: the parts of a text field on the sketch kit's text areas, growing or in its
# light scroll view with the kit's scroll bar, and the detailed message popup built on one

AREA_IMPORTS = CONTROL_IMPORTS[:2] + ['import QtQuick.Templates 2.15 as T'] + CONTROL_IMPORTS[2:] + [
    'import Tarnel.UI.Sketch.impl 1.0 as I']


def area_text(style, font=None, color=None, pad=(0, 0, 0, 0), line=None, **extra):
    return dict(style=style, font=font, color=color, pad=pad, line=line, halign='Text.AlignLeft',
                valign='Text.AlignTop', text='"Text"', **extra)


def textarea(name, base, size, background, hover, text, placeholder, disabled=None, error=False):
    """base: 'base', 'scroll', 'material' or 'material scroll'; background: None, ('symbol', {state: key}),
    ('material', {state: rect_data kwargs}), ('images',) or ('root', {state: rect_data kwargs}) for the
    material bases; placeholder: (colour, size, paddings or None) or None; disabled: None (the base's),
    'full' (as the default text), an opacity or a colour."""
    scroll = base.endswith('scroll')
    material = base.startswith('material')
    root_type = {'base': 'BaseSketchTextArea', 'scroll': 'BaseSketchScrollableTextArea',
                 'material': 'SketchMaterialTextArea', 'material scroll': 'SketchMaterialScrollableTextArea'}[base]
    area = 'root.textArea' if scroll else 'root'
    body = ['id: root', '']
    if background and background[0] == 'symbol':
        for state in INPUT_STATES:
            if state in background[1]:
                body.append('property alias %sBackground: %sBackground' % (state, state))
            else:
                body.append('property Item %sBackground: null' % state)
    if hover:
        body.append('property alias hoverFeedback: hoverFeedbackPart.partData')
    if error:
        body += ['property alias errorFeedback: errorFeedbackPart.partData', 'property alias errorMessage: errorMessage',
                 'property bool onlyOpenErrorPopupInActiveFocus: false']
    if scroll:
        body.append('property alias verticalScrollbar: verticalScrollbar')
    if size and scroll:
        body += ['', 'implicitWidth: %s' % size[0], 'implicitHeight: %s' % size[1]]
    if scroll:
        body.append('wrapMode: Text.Wrap')
    body.append('')
    parts = []
    if hover:
        parts += block('SketchControlMaterialPart', [
            'id: hoverFeedbackPart', 'objectName: "hoverFeedback"', 'anchors.fill: parent',
            'visible: %s.hoveredState' % area] + block('partData: RectangleData', rect_data(hover, 0.25, radius=3)))
    if error:
        parts += error_feedback_part(None, area)
    sized = ['implicitWidth: %s' % size[0], 'implicitHeight: %s' % size[1]] if size and not scroll else []
    kind = background[0] if background else None
    if kind == 'root':
        if sized:
            # The base draws its own background: the area keeps the design size and grows with its text.
            body += ['implicitWidth: Math.max(%s, contentWidth + leftPadding + rightPadding)' % size[0],
                     'implicitHeight: Math.max(%s, contentHeight + topPadding + bottomPadding)' % size[1]]
        for state, data in background[1].items():
            body += block('%sBackground: RectangleData' % state, rect_data(**data))
    if kind == 'symbol':
        bg = ['id: backgroundItem', 'control: %s' % area] + sized
        for state, key in background[1].items():
            bg += block('override_%sBackground: %s' % (state, BACKGROUND_SYMBOLS[key]), [
                'id: %sBackground' % state, 'objectName: "%sBackground"' % state])
        body += block('background: SketchTextAreaSymbolFeedbackBackground', bg + ([''] if parts else []) + parts)
    elif kind == 'material':
        bg = ['id: backgroundItem', 'control: %s' % area] + sized
        for state, data in background[1].items():
            bg += block('%sBackground: RectangleData' % state, rect_data(**data))
        body += block('background: SketchTextAreaMaterialFeedbackBackground', bg + ([''] if parts else []) + parts)
    elif kind == 'images':
        default = image('TextareaPopup', 'defaultBackground', 24, 24,
                        paint_frame('#ffffff', '#c7c7c8', shadow=None, margins=(0, 0, 0, 0), radius=3))
        focused = image('TextareaPopup', 'focusedBackground', 30, 30,
                        paint_frame('#ffffff', '#f39200', shadow=None, margins=(3, 3, 3, 3), radius=3,
                                    border_width=1.5))
        bg = ['id: backgroundItem', 'control: %s' % area] + sized
        bg += block('defaultBackground: ImageData', ['source: "%s"' % default])
        bg += block('focusedBackground: ImageData', ['source: "%s"' % focused, 'topInset: -3', 'bottomInset: -3',
                                                     'leftInset: -3', 'rightInset: -3'])
        body += block('background: SketchTextAreaImageFeedbackBackground', bg + ([''] if parts else []) + parts)
    elif kind is None and (parts or sized):
        body += block('background: Item', ['id: backgroundItem'] + sized + ([''] if parts else []) + parts)
    body += [''] + block('defaultText: TextData', text_data(**text))
    if disabled == 'full':
        body.append('disabledText: defaultText')
    elif isinstance(disabled, float):
        body += block('disabledText: TextData', text_data(**dict(text, opacity=disabled)))
    elif disabled:
        body += block('disabledText: TextData', text_data(**dict(text, color=disabled)))
    if placeholder is None:
        body.append('placeholder: null')
    else:
        color, pixel_size, pad = placeholder
        body += block('placeholder: TextData', text_data(**dict(
            text, color=color, font=('Asap', pixel_size, 'Medium'), italic=True, text='"Placeholder"',
            line=None, pad=pad or text['pad'])))
    body += selection_data()
    if scroll:
        bar = ['id: verticalScrollbar', 'objectName: "verticalScrollbar"', 'parent: root', 'width: 10',
               'anchors.right: parent.right', 'anchors.top: parent.top', 'anchors.bottom: parent.bottom',
               '// Shown exactly while the text is taller than the area.',
               'policy: root.contentHeight > root.availableHeight ? T.ScrollBar.AlwaysOn : T.ScrollBar.AlwaysOff',
               'visible: policy === T.ScrollBar.AlwaysOn']
        if name == 'TextareaRichtextTool':
            bar += ['// Beside the area, not over its text: moved by a transform, which no anchor follows.',
                    'transformOrigin: Item.TopLeft'] + block('transform: Translate', ['x: 10'])
            body += ['', '// The scroll bar belongs to the flickable itself, drawn beside the area.',
                     'property T.ScrollBar override_verticalScrollbar: null']
            body += block('property I.Scrollbar _verticalScrollbar: I.Scrollbar', bar)
            body += ['Component.onCompleted: root.flickable.T.ScrollBar.vertical = verticalScrollbar']
        else:
            body += [''] + block('property T.ScrollBar override_verticalScrollbar: I.Scrollbar', bar)
            # Attached to the flickable itself: attached to the view, the bar would lose its visibility rule.
            body += ['Component.onCompleted: root.flickable.T.ScrollBar.vertical = root.override_verticalScrollbar']
    if error:
        body += [''] + error_message_lines('UIElementsError', ['y: root.height - height + 23'], area) + error_message_handlers(area)
    write_qml(name, AREA_IMPORTS if scroll else CONTROL_IMPORTS, block(root_type, body),
              'Design text area "%s".' % name)


def write_textareas():
    dark, grey8, bkg2 = 'orvGreyGrey9Dark2Bkg', 'orvGreyGrey8DarkBkgOver', 'orvGreyGrey7bisDark1Bkg2'
    pressed, hover_light = 'orvGreyGrey4InspectorPressed', 'orvGreyGrey3InspectorHover'
    jet12 = ('JetBrains Mono', 12, 'Bold')
    jet10 = ('JetBrains Mono', 10, 'Bold')
    filled, simple = 'currentTextDarkFilled', 'currentTextLightSimpleText'
    dark_text = area_text(simple, ('Asap', 13, ''), 'orvColorWhite', (4, 4, 10, 4))
    small_text = area_text(filled, jet10, hover_light, (4, 4, 4, 4))
    jet_text = area_text(filled, jet12, pad=(4, 4, 4, 4))
    jet_scroll_text = area_text(filled, jet12, pad=(4, 4, 12, 4))
    focused_grey8 = ('material', {'focused': dict(fill=grey8)})
    default_bkg2 = ('material', {'default': dict(fill=bkg2)})
    textarea('TextareaDark', 'base', (200, 24), ('symbol', {'focused': 'Fd'}), dark, dark_text, (pressed, 13, None),
             'full')
    textarea('TextareaHistory', 'base', None, None, None, area_text(filled, jet12, line=14), None)
    textarea('TextareaJetDarkSmall', 'base', (200, 20), focused_grey8, dark, small_text, (pressed, 10, None))
    textarea('TextareaJetDarkWithError', 'base', (200, 24), default_bkg2, None, jet_text, (pressed, 13, None), 0.4,
             error=True)
    textarea('TextareaRichtextNoscroll', 'base', (200, 20), ('symbol', {'focused': 'F'}), hover_light,
             area_text(simple, ('Asap', 12, ''), pad=(4, 4, 4, 4)), (pressed, 12, None))
    textarea('TextareaDarkScroll', 'scroll', (200, 24), ('symbol', {'focused': 'Fd'}), dark, dark_text,
             (pressed, 13, None), 'full')
    textarea('TextareaJetDarkScroll', 'scroll', (200, 24), default_bkg2, None, jet_scroll_text,
             (pressed, 13, (4, 3, 12, 5)), 0.4, error=True)
    textarea('TextareaJetDarkSmallScrollNoBackground', 'scroll', (200, 20), focused_grey8, dark,
             dict(small_text, pad=(4, 4, 12, 4)), (pressed, 10, (4, 4, 12, 4)))
    textarea('TextareaJetDarkSmallScrollWithError', 'scroll', (200, 20), default_bkg2, None, jet_scroll_text,
             (pressed, 12, None), hover_light, error=True)
    textarea('TextareaPopupDark', 'scroll', (208, 32), ('images',), 'missingSwatch1C1D26',
             area_text(filled, ('Asap', 13, ''), pad=(8, 7, 16, 9)), (pressed, 12, (8, 8, 16, 8)))
    textarea('TextareaPopupJet', 'scroll', (208, 32), ('images',), 'missingSwatchC7C7C8',
             area_text(filled, jet12, 'orvGreyGrey10', (8, 8, 16, 8)), (pressed, 12, (8, 8, 16, 8)))
    textarea('TextareaRichtextTool', 'scroll', (200, 20), None, None,
             area_text(simple, ('Asap', 12, ''), pad=(4, 4, 4, 4)), (pressed, 12, None), 'full')
    textarea('TextareaJetDark', 'material', (200, 24), ('root', {'default': dict(fill=bkg2, radius=3)}), None,
             jet_text, (pressed, 13, None), 0.4)
    textarea('TextareaJetDarkSmallScroll', 'material scroll', (200, 20),
             ('root', {'default': dict(fill=bkg2, radius=3)}), None, jet_scroll_text, (pressed, 12, None),
             hover_light)
    write_detailed_message()


def write_detailed_message():
    """The detailed message popup: the informative popup's message over a read-only detail area."""
    content = text_lines('message', ['anchors.left: parent.left', 'anchors.right: parent.right',
                                     'anchors.top: parent.top', 'anchors.margins: 48',
                                     'height: Math.max(implicitHeight, 21)'],
                         ['textStyle: TarnelUISketchTheme.messagePopup'])
    content += [''] + block('TextareaPopupJet', [
        'id: details', 'objectName: "details"', 'readOnly: true', 'anchors.left: parent.left',
        'anchors.right: parent.right', 'anchors.top: message.bottom', 'anchors.bottom: parent.bottom',
        'anchors.leftMargin: 16', 'anchors.rightMargin: 16', 'anchors.topMargin: 37', 'anchors.bottomMargin: 58'])
    extra = ['property alias text: message.text', 'property alias message: message', 'property alias details: details',
             'property string detailedText: ""', '// Extra children go into the footer.',
             'default property alias footerData: footer.data', '',
             '// Refills the detail area from its first line, so that it is laid out afresh inside the popup.',
             'function _showDetailedText() {', '    details.textArea.cursorPosition = 0', '    details.textArea.deselect()',
             '    details.text = ""', '    details.text = root.detailedText', '    details.flickable.contentY = 0',
             '}', '',
             'onDetailedTextChanged: _showDetailedText()', 'onAboutToShow: _showDetailedText()', '']
    popup('PopupDetailedMessage', content,
          ('Math.max(400, message.implicitWidth + 48 + 48)',
           'message.y + message.height + 37 + Math.min(Math.max(details.contentHeight, 136), 400) + 58'), extra)


# ----------------------------------------------------------------------------------------
# Output

def check_glyphs():
    for font, path in ICON_FONTS.items():
        codes = {glyph['code'] for glyph in json.load(open(path))['glyphs']}
        missing = sorted(code for used_font, code in GLYPHS_USED if used_font == font and code not in codes)
        if missing:
            sys.exit('%s lacks the glyphs %s' % (font, ', '.join('U+%04X' % code for code in missing)))


def write_images():
    os.makedirs(IMAGES_DIR, exist_ok=True)
    for name in os.listdir(QML_DIR):
        if name.endswith('.qml') and name[:-4] not in FILES and not re.match(r'TarnelUISketch\w+\.qml$', name):
            os.remove(os.path.join(QML_DIR, name))
    for name in os.listdir(IMAGES_DIR):
        if name.endswith('.png') and name not in IMAGES:
            os.remove(os.path.join(IMAGES_DIR, name))
    for name, canvas in IMAGES.items():
        with open(os.path.join(IMAGES_DIR, name), 'wb') as out:
            out.write(canvas.png())


SKETCH_FONTS = (
    'asap/Asap-Bold.ttf', 'asap/Asap-Italic.ttf', 'asap/Asap-Medium.ttf', 'asap/Asap-MediumItalic.ttf',
    'asap/Asap-Regular.ttf', 'asap/Asap-SemiBold.ttf', 'asapcondensed/AsapCondensed-Bold.ttf',
    'asapcondensed/AsapCondensed-Regular.ttf', 'asapcondensed/AsapCondensed-SemiBold.ttf',
    'jetbrainsmono/JetBrainsMono-Bold.ttf', 'jetbrainsmono/JetBrainsMono-Regular.ttf',
    'orvtarnel-icons/font/orvtarnel-icons.ttf', 'orvsystem-icons/font/orvsystem-icons.ttf')


def write_cmake():
    """Lists the kit's QML, images and fonts; the fonts are the framework's files under a second name."""
    hand_written = ['TarnelUISketchTheme', 'TarnelUISketchFontLoaders']
    # The wrappers, and the behaviours and script libraries they share in sub-folders.
    impl_dir = os.path.join(QML_DIR, 'impl')
    impl = sorted(os.path.relpath(os.path.join(folder, name), impl_dir).replace(os.sep, '/')
                  for folder, _, names in os.walk(impl_dir) for name in names if name.endswith(('.qml', '.js')))
    lines = ['# Generated by ui/sketch/make_designkit.py: the design kit "Tarnel.UI.Sketch" (its QML under',
             '# ":/qml/Tarnel/UI/Sketch/", the wrappers of ".impl" under its "impl/" folder, the artwork under',
             '# ":/resources/Tarnel/UI/Sketch/images/") and its fonts, which are the framework\'s own font files',
             '# listed a second time under ":/resources/Tarnel/UI/Sketch/fonts/".',
             '',
             'target_sources(TarnelFramework PRIVATE',
             '    ui/sketch/tarneluisketchqml.h ui/sketch/tarneluisketchqml.cpp)',
             '',
             'set(TARNELFRAMEWORK_UISKETCH_RESOURCES']
    lines += ['    qml/Tarnel/UI/Sketch/%s.qml' % name for name in hand_written + sorted(FILES)]
    lines += ['    qml/Tarnel/UI/Sketch/impl/%s' % name for name in impl]
    lines += ['    %s/%s' % (IMAGES_REL, name) for name in sorted(IMAGES)]
    lines += [')', '',
              'qt_add_resources(TarnelFramework "tarnelframeworkuisketch"',
              '    PREFIX "/"',
              '    FILES ${TARNELFRAMEWORK_UISKETCH_RESOURCES})', '']
    fonts = [font for font in SKETCH_FONTS
             if os.path.exists(os.path.join(FRAMEWORK, 'resources', 'fonts', *font.split('/')))]
    lines += ['foreach(font_file IN ITEMS']
    lines += ['        resources/fonts/%s' % font for font in fonts]
    lines += ['        )',
              '    get_filename_component(font_name "${font_file}" NAME)',
              '    list(APPEND TARNELFRAMEWORK_UISKETCH_FONT_ENTRIES',
              '        "<file alias=\\"resources/Tarnel/UI/Sketch/fonts/${font_name}\\">${CMAKE_CURRENT_SOURCE_DIR}/${font_file}</file>")',
              'endforeach()',
              'list(JOIN TARNELFRAMEWORK_UISKETCH_FONT_ENTRIES "\\n    " TARNELFRAMEWORK_UISKETCH_FONT_ENTRIES)',
              'file(CONFIGURE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/tarnelframeworkuisketchfonts.qrc" CONTENT',
              '    "<RCC>\\n  <qresource prefix=\\"/\\">\\n    ${TARNELFRAMEWORK_UISKETCH_FONT_ENTRIES}\\n  </qresource>\\n</RCC>\\n")',
              'qt_add_resources(TARNELFRAMEWORK_UISKETCH_FONT_SOURCES',
              '    "${CMAKE_CURRENT_BINARY_DIR}/tarnelframeworkuisketchfonts.qrc")',
              'target_sources(TarnelFramework PRIVATE ${TARNELFRAMEWORK_UISKETCH_FONT_SOURCES})']
    with open(CMAKE_FILE, 'w') as out:
        out.write('\n'.join(lines) + '\n')
    return [font for font in SKETCH_FONTS if font not in fonts]


SKETCH_IMPL = os.path.join(os.path.dirname(os.path.dirname(FRAMEWORK)), 'internal', 'ZqSketchQuick', 'qml',
                           'ZqSketchQuick', 'Controls', 'impl')


def sketch_parts_missing(*parts):
    """The sketch kit's control parts among these that the tree does not have yet."""
    return [part for part in parts if not os.path.exists(os.path.join(SKETCH_IMPL, part + '.qml'))]


def main():
    write_symbols()
    write_scrollbar()
    # A family is written only once the sketch kit has the parts it is built on.
    families = ((write_buttons, ('SketchControlMaterialPart', 'SketchButtonText', 'SketchButtonIcon',
                                 'SketchButtonMaterialFeedbackBackground', 'SketchButtonSymbolFeedbackBackground',
                                 'SketchButtonImageBackground', 'SketchButtonImageFeedbackBackground')),
                (write_toggles, ('SketchToggleButtonText', 'SketchToggleButtonMaterialFeedbackBackground',
                                 'SketchToggleButtonMaterialBackground', 'SketchToggleButtonSymbolFeedbackBackground')),
                (write_button_groups, ('SketchToggleButtonText',)),
                (write_combobox_items, ('SketchControlMaterialPart',)),
                (write_comboboxes, ('SketchComboBoxSymbolFeedbackBackground', 'SketchComboBoxSymbolBackground',
                                    'SketchComboBoxMaterialFeedbackBackground', 'SketchComboBoxSymbolIndicator')),
                (write_menus, ('SketchControlSymbolPart', 'SketchControlImagePart', 'SketchControlMaterialPart')),
                (write_menu_buttons, ('SketchToggleButtonVectorIcon', 'SketchToggleButtonMaterialFeedbackBackground')),
                (write_toolbox, ('SketchToggleButtonText',)),
                (write_tabs, ('SketchTabButtonText', 'SketchTabButtonMaterialBackground')),
                (write_checkboxes, ('SketchCheckBoxText', 'SketchCheckBoxVectorIndicator')),
                (write_popups, ('SketchControlImagePart',)),
                (write_error_messages, ('SketchControlImagePart', 'SketchControlTextPart')),
                (write_textfields, ('SketchTextFieldSymbolFeedbackBackground',
                                    'SketchTextFieldMaterialFeedbackBackground', 'SketchControlMaterialPart')),
                (write_textareas, ('SketchTextAreaSymbolFeedbackBackground', 'SketchTextAreaImageFeedbackBackground',
                                   'SketchTextAreaMaterialFeedbackBackground', 'SketchControlMaterialPart')),
                (write_slider, ('SketchSliderSymbolBackground', 'SketchSliderSymbolProgress',
                                'SketchSliderMaterialHandle')))
    for writer, parts in families:
        missing = sketch_parts_missing(*parts)
        if missing:
            print('warning: %s skipped, the sketch kit lacks %s' % (writer.__name__, ', '.join(missing)))
        else:
            writer()
    check_glyphs()
    write_images()
    for font in write_cmake():
        print('warning: the font file resources/fonts/%s is missing: its loader stays without a source until the file ships' % font)
    print('%d QML files, %d images' % (len(FILES), len(IMAGES)))


if __name__ == '__main__':
    main()
