"""Tarnel's own icon set: simple line icons drawn on a 24 x 24 grid.

Each icon is SVG markup (paths, circles, rectangles...) stroked with a 2-unit round
pen unless it says otherwise (fill="#000" for solid parts). make_icon_fonts.py turns
them into the icon fonts. Shapes shared by several icons are the constants below.
"""

PLUS = '<path d="M12 5v14M5 12h14"/>'
CROSS = '<path d="M6 6l12 12M18 6L6 18"/>'
CHECK = '<path d="M5 12.5l4.5 4.5L19 7"/>'
PLAY = '<path d="M8 5l11 7-11 7z"/>'
PAUSE = '<path d="M8.5 5v14M15.5 5v14"/>'
STOP = '<rect x="6" y="6" width="12" height="12" rx="1"/>'
CHEVRON_DOWN = '<path d="M6 9l6 6 6-6"/>'
CHEVRON_LEFT = '<path d="M15 6l-6 6 6 6"/>'
CHEVRON_RIGHT = '<path d="M9 6l6 6-6 6"/>'
CHEVRON_UP = '<path d="M6 15l6-6 6 6"/>'
ARROW_RIGHT = '<path d="M4 12h15M13 6l6 6-6 6"/>'
CIRCLE = '<circle cx="12" cy="12" r="9"/>'
TRASH = '<path d="M4 6h16M9 6V4h6v2M6 6l1 14h10l1-14M10 10v7M14 10v7"/>'
PENCIL = '<path d="M4 20l1-5L16 4l4 4L9 19zM14 6l4 4"/>'
FOLDER = '<path d="M3 6a1 1 0 0 1 1-1h5l2 2h9a1 1 0 0 1 1 1v10a1 1 0 0 1-1 1H4a1 1 0 0 1-1-1z"/>'
FILE = '<path d="M6 3h8l4 4v14H6zM14 3v4h4"/>'
WARNING = '<path d="M12 3l10 18H2zM12 9v6"/><circle cx="12" cy="18" r="1" fill="#000" stroke="none"/>'
SEARCH = '<circle cx="10" cy="10" r="6"/><path d="M14.5 14.5L20 20"/>'
LOCK = '<rect x="5" y="11" width="14" height="10" rx="1"/><path d="M8 11V7a4 4 0 0 1 8 0v4"/>'
UNLOCK = '<rect x="5" y="11" width="14" height="10" rx="1"/><path d="M8 11V7a4 4 0 0 1 7.5-2"/>'
CLOCK = '<circle cx="12" cy="12" r="9"/><path d="M12 7v5l3 3"/>'
REFRESH = '<path d="M19 8a8 8 0 1 0 1 6M19 3v5h-5"/>'
USER = '<circle cx="12" cy="8" r="4"/><path d="M4 21a8 8 0 0 1 16 0"/>'
STAR = '<path d="M12 3l2.7 5.8 6.3.7-4.7 4.3 1.3 6.2L12 17l-5.6 3 1.3-6.2L3 9.5l6.3-.7z"/>'
NETWORK = ('<rect x="9" y="3" width="6" height="5"/><rect x="3" y="16" width="6" height="5"/>'
           '<rect x="15" y="16" width="6" height="5"/><path d="M12 8v4M6 16v-4h12v4"/>')
DATABASE = ('<ellipse cx="12" cy="6" rx="7" ry="3"/><path d="M5 6v12c0 1.7 3.1 3 7 3s7-1.3 7-3V6'
            'M5 12c0 1.7 3.1 3 7 3s7-1.3 7-3"/>')
KAFKA = ('<circle cx="12" cy="5" r="2"/><circle cx="12" cy="12" r="2.5"/><circle cx="12" cy="19" r="2"/>'
         '<circle cx="19" cy="8" r="2"/><circle cx="19" cy="16" r="2"/>'
         '<path d="M12 7v2.5M12 14.5V17M14.2 11l3-2M14.2 13l3 2"/>')
MQTT = '<path d="M4 12a8 8 0 0 1 8 8M4 5a15 15 0 0 1 15 15"/><circle cx="5" cy="19" r="1.5" fill="#000" stroke="none"/>'
PROXY = '<rect x="9" y="9" width="6" height="6"/><path d="M2 12h7M15 12h7M5 9l-3 3 3 3M19 9l3 3-3 3"/>'
TOPICS = '<path d="M4 7h16M4 12h16M4 17h10"/><circle cx="19" cy="17" r="1" fill="#000" stroke="none"/>'
ZENOH = '<path d="M6 6h12L6 18h12"/>'
FMI = '<rect x="4" y="4" width="16" height="16" rx="2"/><path d="M8 9h3M8 9v6M8 12h2.5M13 15V9l1.5 3L16 9v6"/>'
SERVICE = '<circle cx="12" cy="12" r="3"/><path d="M12 3v3M12 18v3M3 12h3M18 12h3M5.6 5.6l2.1 2.1M16.3 16.3l2.1 2.1M5.6 18.4l2.1-2.1M16.3 7.7l2.1-2.1"/>'
ENGINE = SERVICE
SCRIPT = '<path d="M6 3h12v18H6zM9 8h6M9 12h6M9 16h4"/>'
REQUIREMENT = '<path d="M6 3h12v18H6z"/><path d="M9 9l1.5 1.5L13 8M9 15l1.5 1.5L13 14"/><path d="M15 9.5h1M15 15.5h1"/>'
VARIABLE = '<path d="M8 4c-2 0-2 2-2 4s-2 4-2 4 2 0 2 4 0 4 2 4M16 4c2 0 2 2 2 4s2 4 2 4-2 0-2 4 0 4-2 4M10 9l4 6M14 9l-4 6"/>'
CLASS_BOX = '<rect x="4" y="4" width="16" height="16" rx="1"/><path d="M4 9h16M4 14h16"/>'
IMAGE = '<rect x="3" y="5" width="18" height="14" rx="1"/><circle cx="8.5" cy="10" r="1.5"/><path d="M3 17l5-4 4 3 3-2 6 4"/>'
SPEAKER = '<path d="M4 9h4l5-4v14l-5-4H4z"/>'
CONTAINER = '<rect x="3" y="3" width="18" height="18" rx="2"/><rect x="7" y="7" width="4" height="4"/><rect x="13" y="13" width="4" height="4"/>'
SPLITTER = '<path d="M3 12h6M9 12l6-6h5M9 12l6 6h5M17 4l3 2-3 2M17 16l3 2-3 2"/>'
FLAG = '<path d="M5 21V4M5 4h12l-2 4 2 4H5"/>'


def dot(x, y, r=1.2):
    return f'<circle cx="{x}" cy="{y}" r="{r}" fill="#000" stroke="none"/>'


def text_lines(*ys, x1=8, x2=16):
    return '<path d="' + ''.join(f'M{x1} {y}h{x2 - x1}' for y in ys) + '"/>'


# Product icon font (orvtarnel-icons): consecutive code points from U+E800, then the timestamp.
ORVTARNEL = [
    ("ArrowDown", CHEVRON_DOWN),
    ("Arrow", CHEVRON_RIGHT),
    ("Bold", '<path d="M7 4h6a4 4 0 0 1 0 8H7zM7 12h7a4 4 0 0 1 0 8H7z"/>'),
    ("Bullet", dot(5, 7) + dot(5, 12) + dot(5, 17) + '<path d="M9 7h11M9 12h11M9 17h11"/>'),
    ("Condegen", '<path d="M8 7l-5 5 5 5M16 7l5 5-5 5M14 4l-4 16"/>'),
    ("Copy", '<rect x="8" y="8" width="12" height="12" rx="1"/><path d="M16 8V4H4v12h4"/>'),
    ("CreateHandle", '<circle cx="12" cy="12" r="8"/>' + PLUS.replace("M12 5v14M5 12h14", "M12 8v8M8 12h8")),
    ("Create", PLUS),
    ("Dashed", '<path d="M3 12h3M10.5 12h3M18 12h3"/>'),
    ("Delete", TRASH),
    ("Download", '<path d="M12 4v11M7 10l5 5 5-5M5 20h14"/>'),
    ("DragMini", dot(10, 9) + dot(14, 9) + dot(10, 15) + dot(14, 15)),
    ("Drag", dot(9, 6) + dot(15, 6) + dot(9, 12) + dot(15, 12) + dot(9, 18) + dot(15, 18)),
    ("Duplicate", '<rect x="8" y="8" width="12" height="12" rx="1"/><path d="M16 8V4H4v12h4M14 11v6M11 14h6"/>'),
    ("Edit", PENCIL),
    ("Folder", FOLDER),
    ("Italic", '<path d="M10 4h8M6 20h8M14 4l-4 16"/>'),
    ("Library", '<path d="M4 4v16M8 4v16M12.5 4.5l4.5 15.5M3 20h18"/>'),
    ("Locked", LOCK),
    ("Menu", '<path d="M4 6h16M4 12h16M4 18h16"/>'),
    ("OpenWindow", '<path d="M20 14v6H4V4h6M14 4h6v6M20 4l-9 9"/>'),
    ("Palette", '<path d="M12 3a9 9 0 1 0 0 18c1.5 0 2-1 1.5-2s0-2 1.5-2H18a3 3 0 0 0 3-3c0-6-4-11-9-11z"/>'
                + dot(8, 10) + dot(12, 7) + dot(16, 10)),
    ("Play", PLAY),
    ("Power", '<path d="M12 3v8M7 6a8 8 0 1 0 10 0"/>'),
    ("Reply", '<path d="M10 5l-6 6 6 6M4 11h9a7 7 0 0 1 7 7v1"/>'),
    ("RescaleHandle", '<path d="M5 19L19 5M19 5h-6M19 5v6M5 19h6M5 19v-6"/>'),
    ("ResizeHandle", '<path d="M20 10L10 20M20 15l-5 5M20 5L5 20"/>'),
    ("Send", '<path d="M3 11l18-8-8 18-2-8z"/>'),
    ("Underlined", '<path d="M7 4v7a5 5 0 0 0 10 0V4M5 20h14"/>'),
    ("Warning", WARNING),
    ("ArrowService", ARROW_RIGHT + '<circle cx="5" cy="12" r="2"/>'),
    ("BackToStart", '<path d="M6 5v14M18 5l-9 7 9 7z"/>'),
    ("Check", CHECK),
    ("Clear", '<circle cx="12" cy="12" r="9"/><path d="M9 9l6 6M15 9l-6 6"/>'),
    ("Pause", PAUSE),
    ("Stop", STOP),
    ("Tarnel", '<path d="M4 5h16M12 5v15"/><circle cx="12" cy="20" r="1.5"/><path d="M7 9l5 3 5-3"/>'),
    ("NotValid", '<circle cx="12" cy="12" r="9"/><path d="M12 7v6"/>' + dot(12, 16.5, 1.2)),
    ("Forward", '<path d="M5 5l7 7-7 7zM12 5l7 7-7 7z"/>'),
    ("Mute", SPEAKER + '<path d="M16 9l5 6M21 9l-5 6"/>'),
    ("Speaker", SPEAKER + '<path d="M16 9a4 4 0 0 1 0 6M18.5 6.5a8 8 0 0 1 0 11"/>'),
    ("Recording", '<circle cx="12" cy="12" r="9"/><circle cx="12" cy="12" r="4" fill="#000"/>'),
    ("Unknown", '<path d="M9 9a3 3 0 1 1 4 2.8c-.7.3-1 1-1 1.7V15"/>' + dot(12, 18.5) + CIRCLE),
    ("AlignBottom", '<path d="M4 20h16"/><rect x="7" y="6" width="4" height="11"/><rect x="13" y="10" width="4" height="7"/>'),
    ("AlignCenter", '<path d="M12 3v18"/><rect x="6" y="6" width="12" height="4"/><rect x="8" y="14" width="8" height="4"/>'),
    ("AlignLeft", '<path d="M4 4v16"/><rect x="7" y="6" width="11" height="4"/><rect x="7" y="14" width="7" height="4"/>'),
    ("AlignMid", '<path d="M3 12h18"/><rect x="6" y="6" width="4" height="12"/><rect x="14" y="8" width="4" height="8"/>'),
    ("AlignRight", '<path d="M20 4v16"/><rect x="6" y="6" width="11" height="4"/><rect x="10" y="14" width="7" height="4"/>'),
    ("AlignTop", '<path d="M4 4h16"/><rect x="7" y="7" width="4" height="11"/><rect x="13" y="7" width="4" height="7"/>'),
    ("TextColor", '<path d="M6 16l6-12 6 12M8.5 11h7"/><rect x="4" y="19" width="16" height="2" fill="#000"/>'),
    ("TextHighlight", '<path d="M5 20l4-1 10-10-3-3L6 16zM14 8l3 3"/><path d="M13 20h7"/>'),
    ("Link", '<path d="M10 14a4 4 0 0 0 5.7 0l3-3a4 4 0 0 0-5.7-5.7l-1 1M14 10a4 4 0 0 0-5.7 0l-3 3a4 4 0 0 0 5.7 5.7l1-1"/>'),
    ("TextImage", IMAGE),
    ("Info", CIRCLE + '<path d="M12 11v6"/>' + dot(12, 7.5)),
    ("Service", SERVICE),
    ("ServiceTool", SERVICE + '<path d="M3 21l4-4"/>'),
    ("OrderOld", '<path d="M7 4v16M3 16l4 4 4-4M14 6h7M14 12h5M14 18h3"/>'),
    ("OrderNew", '<path d="M7 20V4M3 8l4-4 4 4M14 6h3M14 12h5M14 18h7"/>'),
    ("Clock", CLOCK),
    ("Unlocked", UNLOCK),
]
ORVTARNEL_EXTRA = [
    ("Timestamp", 0xE880, CLOCK.replace('<path d="M12 7v5l3 3"/>', '<path d="M12 7v5h4"/>') + '<path d="M3 3l2 2"/>'),
    ("Bomb", 0xE881, '<circle cx="10" cy="14.5" r="6.5"/><path d="M14.6 9.9l2.1-2.1M16.7 7.8c.8-.8 1.8-1 2.8-.5"/>'
                     '<path d="M21 3.5v1.6M22.6 6h-1.4M19.4 3.9l.7.9"/><path d="M7 12.5a3.5 3.5 0 0 1 2.5-1.5"/>'),
]

# System icon font (orvsystem-icons): class and instance icons.
ORVSYSTEM = [
    ("Alarm", '<circle cx="12" cy="13" r="7"/><path d="M12 9v4l2 2M4 5l3-2M20 5l-3-2"/>'),
    ("Board", '<rect x="3" y="4" width="18" height="12" rx="1"/><path d="M8 20l4-4 4 4M7 8h6M7 11h10"/>'),
    ("Computer", '<rect x="3" y="4" width="18" height="12" rx="1"/><path d="M8 20h8M12 16v4"/>'),
    ("Convert", '<path d="M4 8h14M14 4l4 4-4 4M20 16H6M10 12l-4 4 4 4"/>'),
    ("Database", DATABASE),
    ("Down", '<path d="M12 4v15M6 13l6 6 6-6"/>'),
    ("Engine", ENGINE),
    ("File", FILE),
    ("Flag", FLAG),
    ("Folder", FOLDER),
    ("Home", '<path d="M3 11l9-8 9 8M5 9v11h5v-6h4v6h5V9"/>'),
    ("Left", '<path d="M20 12H5M11 6l-6 6 6 6"/>'),
    ("Right", ARROW_RIGHT),
    ("Network", NETWORK),
    ("Proxy", PROXY),
    ("Question", '<path d="M8.5 8.5a3.5 3.5 0 1 1 4.5 3.4c-.6.2-1 .8-1 1.5V15"/>' + dot(12, 19)),
    ("Refresh", REFRESH),
    ("RoundCheck", CIRCLE + CHECK.replace("M5 12.5l4.5 4.5L19 7", "M7.5 12.5l3 3 6-6.5")),
    ("RoundStar", CIRCLE + '<path d="M12 7l1.5 3.2 3.5.4-2.6 2.4.7 3.5L12 14.8l-3.1 1.7.7-3.5L7 10.6l3.5-.4z"/>'),
    ("Star", STAR),
    ("Storage", '<rect x="3" y="4" width="18" height="7" rx="1"/><rect x="3" y="13" width="18" height="7" rx="1"/>'
                + dot(7, 7.5) + dot(7, 16.5)),
    ("Up", '<path d="M12 20V5M6 11l6-6 6 6"/>'),
    ("User", USER),
    ("User2", '<circle cx="9" cy="8" r="3.5"/><path d="M2 20a7 7 0 0 1 14 0M16 4.5a3.5 3.5 0 0 1 0 7M18 13.5a7 7 0 0 1 4 6.5"/>'),
    ("Warning", WARNING),
    ("Actor", '<circle cx="12" cy="5" r="2.5"/><path d="M12 7.5V15M6 10h12M12 15l-5 6M12 15l5 6"/>'),
    ("Capability", '<ellipse cx="12" cy="12" rx="9" ry="6"/>'),
    ("CapabilityRealization", '<ellipse cx="12" cy="12" rx="9" ry="6"/><path d="M8 12l3 3 5-5"/>'),
    ("Diagram", '<rect x="3" y="3" width="7" height="5"/><rect x="14" y="16" width="7" height="5"/><path d="M6.5 8v10.5H14"/>'),
    ("EpbsStructure", '<rect x="8" y="3" width="8" height="5"/><rect x="3" y="16" width="6" height="5"/>'
                      '<rect x="15" y="16" width="6" height="5"/><path d="M12 8v4M6 16v-4h12v4"/>'),
    ("FunctionalChain", '<circle cx="5" cy="12" r="2.5"/><circle cx="19" cy="12" r="2.5"/><circle cx="12" cy="12" r="2.5"/>'
                        '<path d="M7.5 12h2M14.5 12h2"/>'),
    ("Interface", '<circle cx="7" cy="12" r="4"/><path d="M11 12h10"/>'),
    ("LogicalComponent", '<rect x="5" y="4" width="15" height="16" rx="1"/><path d="M3 8h4M3 12h4"/>'),
    ("LogicalFunction", '<rect x="3" y="6" width="18" height="12" rx="6"/><path d="M9 12h6"/>'),
    ("Mission", '<circle cx="12" cy="12" r="9"/><circle cx="12" cy="12" r="5"/>' + dot(12, 12, 1.5)),
    ("OperationalActivity", '<rect x="3" y="6" width="18" height="12" rx="6"/>'),
    ("OperationalCapability", '<ellipse cx="12" cy="12" rx="9" ry="6"/><path d="M12 8v8M8 12h8"/>'),
    ("OperationalEntity", '<rect x="4" y="4" width="16" height="16" rx="1"/><circle cx="12" cy="10" r="2.5"/><path d="M7.5 18a4.5 4.5 0 0 1 9 0"/>'),
    ("PhysicalFunction", '<rect x="3" y="6" width="18" height="12" rx="6"/><path d="M8 12h8M12 9v6"/>'),
    ("PhysicalLink", '<rect x="2" y="9" width="6" height="6"/><rect x="16" y="9" width="6" height="6"/><path d="M8 12h8"/>'),
    ("PhysicalStructure", '<path d="M12 3l8 4.5v9L12 21l-8-4.5v-9zM12 12v9M12 12l8-4.5M12 12L4 7.5"/>'),
    ("Scenario", '<path d="M6 3v18M18 3v18M6 8h12M18 13H6M6 18h12"/>'),
    ("SystemComponent", '<rect x="4" y="4" width="16" height="16" rx="1"/><rect x="8" y="8" width="8" height="8"/>'),
    ("SystemFunction", '<rect x="3" y="6" width="18" height="12" rx="6"/><circle cx="12" cy="12" r="2"/>'),
    ("Topics", TOPICS),
    ("Class", CLASS_BOX),
    ("Crosshair", '<circle cx="12" cy="12" r="7"/><path d="M12 2v6M12 16v6M2 12h6M16 12h6"/>'),
    ("OrvData", DATABASE + dot(12, 9.5)),
    ("OrvNetwork", NETWORK + dot(12, 12, 1.5)),
    ("Record", '<circle cx="12" cy="12" r="9"/><circle cx="12" cy="12" r="4" fill="#000"/>'),
    ("Kafka", KAFKA),
    ("Mqtt", MQTT),
    ("Orv", '<circle cx="12" cy="12" r="9"/><path d="M7 8h10M12 8v9"/>'),
    ("Requirement", REQUIREMENT),
    ("Script", SCRIPT),
    ("OrvTools", '<path d="M14 4a5 5 0 0 0-4.6 6.8L3 17.2 6.8 21l6.4-6.4A5 5 0 0 0 20 10l-3 1-3-3z"/>'),
]
ORVSYSTEM_EXTRA = [
    ("Function", 0xE839, '<path d="M15 4h-2a3 3 0 0 0-3 3v13M6 11h8M15 14l5 5M20 14l-5 5"/>'),
    ("Variable", 0xE83A, VARIABLE),
    ("Zenoh", 0xE83B, ZENOH),
    ("FMI", 0xE853, FMI),
    ("Event", 0xE895, '<path d="M13 3L5 14h6l-1 7 8-11h-6z"/>'),
    ("Recorder", 0xE896, '<rect x="3" y="6" width="18" height="12" rx="2"/><circle cx="8" cy="12" r="2.5"/><circle cx="16" cy="12" r="2.5"/><path d="M8 14.5h8"/>'),
    ("Snippet", 0xE897, '<path d="M8 7l-5 5 5 5M16 7l5 5-5 5"/>' + dot(9.5, 12) + dot(12, 12) + dot(14.5, 12)),
    ("Target", 0xE8EC, '<circle cx="12" cy="12" r="9"/><circle cx="12" cy="12" r="5"/><circle cx="12" cy="12" r="1.5" fill="#000"/>'),
]
# Glyph names of the system font that class and instance icons are stored under.
ORVSYSTEM_CSS = {
    "RoundStar": "round-star",
    "RoundCheck": "round-check",
    "Right": "lright",
    "OrvData": "orv-data",
    "OrvNetwork": "orv-network",
    "Orv": "tarnel",
    "Requirement": "requirements",
    "OrvTools": "orv-tools",
}

# Tools icon font (orvtools-icons): tool plug-ins and toolbar groups.
ORVTOOLS = [
    ("Actions", '<path d="M13 3L5 14h6l-1 7 8-11h-6z"/>'),
    ("Branch", '<circle cx="6" cy="5" r="2"/><circle cx="6" cy="19" r="2"/><circle cx="18" cy="7" r="2"/><path d="M6 7v10M18 9c0 5-12 3-12 8"/>'),
    ("Count", '<path d="M5 9h14M5 15h14M10 4L8 20M16 4l-2 16"/>'),
    ("Listen", '<path d="M6 9a6 6 0 1 1 12 0c0 4-4 5-4 9a3 3 0 0 1-6 0"/><path d="M10 9a2 2 0 1 1 4 0"/>'),
    ("End", '<path d="M5 4v16M5 4h12l-2 4 2 4H5"/>' + '<path d="M9 4v8M13 4v8"/>'),
    ("File", FILE),
    ("Image", IMAGE),
    ("Kafka", KAFKA),
    ("MQTT", MQTT),
    ("Observer", '<path d="M2 12s4-7 10-7 10 7 10 7-4 7-10 7S2 12 2 12z"/><circle cx="12" cy="12" r="3"/>'),
    ("Proxy", PROXY),
    ("PushToTalk", '<rect x="9" y="3" width="6" height="11" rx="3"/><path d="M5 11a7 7 0 0 0 14 0M12 18v3M9 21h6"/>'),
    ("ServiceCaller", SERVICE + '<path d="M1 21l5-5"/>'),
    ("CallWatcher", '<path d="M2 12s4-7 10-7 10 7 10 7-4 7-10 7S2 12 2 12z"/>' + dot(12, 12, 2.5)),
    ("Splitter", SPLITTER),
    ("Start", '<circle cx="12" cy="12" r="9"/><path d="M10 8l6 4-6 4z"/>'),
    ("Sync", '<path d="M4 12a8 8 0 0 1 14-5.3M20 12a8 8 0 0 1-14 5.3M18 3v4h-4M6 21v-4h4"/>'),
    ("Task", '<rect x="4" y="4" width="16" height="16" rx="2"/><path d="M8 12l3 3 5-6"/>'),
    ("Timer", '<circle cx="12" cy="13" r="8"/><path d="M12 9v4M10 2h4M19 5l-1.5 1.5"/>'),
    ("Topics", TOPICS),
    ("Writer", PENCIL),
    ("Create", PLUS),
    ("Video", '<rect x="2" y="6" width="14" height="12" rx="2"/><path d="M16 10l6-3v10l-6-3"/>'),
    ("NoMic", '<rect x="9" y="3" width="6" height="11" rx="3"/><path d="M5 11a7 7 0 0 0 14 0M12 18v3M4 4l16 16"/>'),
    ("Text", '<path d="M5 6V4h14v2M12 4v16M9 20h6"/>'),
    ("Container", CONTAINER),
    ("FMI", FMI),
    ("Zenoh", ZENOH),
]
ORVTOOLS_EXTRA = [
    ("BusinessProcess", 0xE874, '<rect x="2" y="9" width="6" height="6" rx="1"/><path d="M19 12l-3-3-3 3 3 3z"/><rect x="16" y="3" width="6" height="4"/><path d="M8 12h5M16 9V7M16 15v2h4"/>'),
    ("Gateways", 0xE875, '<path d="M12 3l9 9-9 9-9-9z"/><path d="M9 12h6M12 9v6"/>'),
    ("Multimedia", 0xE876, '<rect x="3" y="4" width="18" height="14" rx="2"/><path d="M10 8l5 3-5 3z"/><path d="M7 21h10"/>'),
]
ORVTOOLS_CSS = {
    "CallWatcher": "service-observer",
}

# Icon font of the shared UI components (orvalink-icons): sparse code points.
ORVALINK = [
    ("NotValid", 0xE806, '<circle cx="12" cy="12" r="9"/><path d="M9 9l6 6M15 9l-6 6"/>'),
    ("Valid", 0xE807, CIRCLE + '<path d="M7.5 12.5l3 3 6-6.5"/>'),
    ("Close", 0xE809, CROSS),
    ("Create", 0xE80A, PLUS),
    ("Fold", 0xE80D, CHEVRON_UP),
    ("Trash", 0xE822, TRASH),
    ("Reset", 0xE829, REFRESH),
    ("Pause", 0xE82E, PAUSE),
    ("Peer", 0xE82F, '<rect x="3" y="4" width="18" height="12" rx="1"/><path d="M8 20h8M12 16v4"/>' + dot(12, 10, 2)),
    ("Play", 0xE830, PLAY),
    ("Search", 0xE831, SEARCH),
    ("Stop", 0xE834, STOP),
    ("Chanel", 0xE835, '<path d="M4 6h16l-4 6 4 6H4z"/>'),
    ("Edit", 0xE838, PENCIL),
]
