import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import QtTest 1.2
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Menus of the kit and the menu buttons that own them.
Item {
    id: scene
    width: 500
    height: 400

    TestCase {
        id: testCase
        name: "DesignKitMenus"
        when: windowShown

        function create(name, properties) {
            const item = Qt.createQmlObject("import Tarnel.UI.Sketch 1.0\n" + name + " { x: 200; y: 40 }", scene,
                                            name)
            for (const key in properties || {})
                item[key] = properties[key]
            return item
        }

        function clickOn(item) {
            mouseClick(item, item.width / 2, item.height / 2)
        }

        function test_menuButtons_data() {
            return [{ tag: "MenuButtonLeft", menu: "MenuMenu", left: true },
                    { tag: "MenuButtonRight", menu: "MenuMenu", left: false },
                    { tag: "MenuButtonLeftDark", menu: "MenuDark", left: true },
                    { tag: "MenuButtonRightDark", menu: "MenuDark", left: false },
                    { tag: "MenuButtonLeftDarkPopup", menu: "MenuDark", left: true },
                    { tag: "MenuButtonRightDarkPopup", menu: "MenuDark", left: false }]
        }

        // Opening checks the button, a click outside closes the menu and unchecks it; the menu lies
        // 28 below the button's top with the edge of its side on the button's edge.
        function test_menuButtons(data) {
            const button = create(data.tag)
            const menu = button.menu
            compare(menu.objectName, "menu")
            verify(String(menu).startsWith(data.menu), String(menu))
            clickOn(button)
            tryCompare(menu, "opened", true)
            verify(button.checked)
            compare(menu.y, 28)
            verify(menu.width > button.width)
            if (data.left)
                compare(menu.x + menu.width, button.width)
            else
                compare(menu.x, 0)
            mouseClick(scene, 20, 380)
            tryCompare(menu, "visible", false)
            verify(!button.checked)

            // A second click opens it again; hiding the button closes it.
            clickOn(button)
            tryCompare(menu, "opened", true)
            verify(button.checked)
            button.visible = false
            tryCompare(menu, "visible", false)
            verify(!button.checked)
            button.destroy()
        }

        function test_menuShowsItsActions_data() {
            return [{ tag: "MenuMenu" }, { tag: "MenuDark" }]
        }

        function test_menuShowsItsActions(data) {
            const menu = Qt.createQmlObject("import Tarnel.UI.Sketch 1.0\n" + data.tag + " { x: 20; y: 20 }",
                                            scene, data.tag)
            compare(menu.count, 2)
            menu.open()
            tryCompare(menu, "opened", true)
            const first = menu.itemAt(0)
            compare(first.objectName, "item")
            compare(first.text, "Action 1")
            compare(menu.itemAt(1).text, "Action 2")
            compare(first.leftPadding, 8)
            compare(first.rightPadding, 32)
            compare(first.font.pixelSize, 14)
            compare(first.height, 28)
            // A wider action widens the menu.
            const narrow = menu.width
            menu.itemAt(1).action.text = "A considerably longer action"
            tryVerify(() => menu.width > narrow)
            menu.close()
            tryCompare(menu, "visible", false)
            menu.destroy()
        }
    }
}
