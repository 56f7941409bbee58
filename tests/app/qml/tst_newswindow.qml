import QtQuick
import QtTest
import OrvalinkTarnel 1.0
import AppPopupsTest 1.0
import "qrc:/qml/Popups"

Item {
    id: testRoot
    width: 1000
    height: 800

    Component {
        id: windowComponent
        CorvantaNewsWindow {}
    }

    TestCase {
        name: "CorvantaNewsWindow"
        when: windowShown

        property var window: null

        function init() {
            AppPopupsTest.clearOpenedUrls()
            window = createTemporaryObject(windowComponent, testRoot)
            verify(window !== null)
        }

        function test_emptyTextSaysNoNews() {
            window.open()
            tryCompare(window, "opened", true)
            const noNews = findChild(window.contentItem, "noNewsText")
            verify(noNews.visible)
            compare(noNews.text, "Sorry, no news available for the moment")
            verify(!findChild(window.contentItem, "newsText").visible)

            window.text = "<p>news</p>"
            verify(!noNews.visible)
            verify(findChild(window.contentItem, "newsText").visible)
        }

        // Escape only: a press outside leaves the window open.
        function test_closedByEscapeOnly() {
            compare(window.width, 800)
            compare(window.height, 600)
            window.open()
            tryCompare(window, "opened", true)
            mouseClick(testRoot, 5, 5)
            wait(50)
            verify(window.visible)
            keyClick(Qt.Key_Escape)
            tryCompare(window, "visible", false)
        }

        function test_okCloses() {
            window.open()
            tryCompare(window, "opened", true)
            const ok = findChild(window.contentItem, "okButton")
            compare(ok.width, 70)
            compare(ok.height, 26)
            mouseClick(ok)
            tryCompare(window, "visible", false)
        }

        // Only web links reach the desktop's handler.
        function test_links_data() {
            return [
                { tag: "https", link: "https://news.test/page", opened: true },
                { tag: "http", link: "http://news.test/page", opened: true },
                { tag: "file", link: "file:///etc/passwd", opened: false },
                { tag: "mailto", link: "mailto:someone@news.test", opened: false },
                { tag: "relative", link: "page.html", opened: false },
            ]
        }

        function test_links(data) {
            window.text = "<p><a href=\"" + data.link + "\">the link</a></p>"
            window.open()
            tryCompare(window, "opened", true)
            const newsText = window.textItem
            newsText.linkActivated(data.link)
            compare(AppPopupsTest.openedUrls().length, data.opened ? 1 : 0)
            if (data.opened)
                compare(AppPopupsTest.openedUrls()[0], data.link)
        }

        // A click on the link of a shown page goes through the same check.
        function test_clickOnLink() {
            window.text = "<p style=\"font-size:40px\"><a href=\"https://news.test/click\">LINKLINKLINK</a></p>"
            window.open()
            tryCompare(window, "opened", true)
            const newsText = window.textItem
            mouseClick(newsText, 20, 20)
            tryVerify(() => AppPopupsTest.openedUrls().length === 1)
            compare(AppPopupsTest.openedUrls()[0], "https://news.test/click")
        }

        // The reader type is creatable from QML, with an empty endpoint: nothing to show.
        function test_readerIsCreatable() {
            const reader = Qt.createQmlObject("import OrvalinkTarnel 1.0; CorvantaNewsReader {}", testRoot)
            verify(reader !== null)
            compare(reader.html, "")
            verify(!reader.hasNewNotification)
            reader.destroy()
        }
    }
}
