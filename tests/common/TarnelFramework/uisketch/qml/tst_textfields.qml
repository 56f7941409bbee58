import QtQuick 2.15
import QtTest 1.2
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Text fields of the kit: their error messages' opening rules and the layout rules of the family.
Item {
    id: scene
    width: 600
    height: 400

    Component {
        id: smallField
        TextfieldSmall {
            x: 20
            y: 20
            text: "12"
            validator: RegularExpressionValidator { regularExpression: /[0-9]+/ }
        }
    }

    Component {
        id: clippedView
        Flickable {
            property alias field: clippedField
            x: 20
            y: 100
            width: 200
            height: 100
            clip: true
            contentHeight: 600
            TextfieldSmall {
                id: clippedField
                x: 10
                y: 10
                text: "12"
                validator: RegularExpressionValidator { regularExpression: /[0-9]+/ }
            }
        }
    }

    TestCase {
        id: testCase
        name: "DesignKitTextFields"
        when: windowShown

        readonly property var fieldNames: [
            "TextfieldCondensedLarge", "TextfieldCondensedLargeDark", "TextfieldCondensedLargeHeader",
            "TextfieldCondensedMedium", "TextfieldCondensedMediumDark", "TextfieldJet", "TextfieldJetCenteredDark",
            "TextfieldJetDark", "TextfieldJetMiniDarkForCombo", "TextfieldJetRightDark", "TextfieldJetSmallDark",
            "TextfieldJetSmallDarkForCombo", "TextfieldJetSmallDarkWithError", "TextfieldLibrary", "TextfieldMini",
            "TextfieldMiniForCombo", "TextfieldSearch", "TextfieldSearchDark", "TextfieldSearchMiniForCombo",
            "TextfieldSearchSmallForCombo", "TextfieldSmall", "TextfieldSmallBoldForCombo", "TextfieldSmallDark",
            "TextfieldSmallDarkForCombo", "TextfieldSmallForCombo", "TextfieldToolTextForCombo"]

        function create(typeName, parentItem) {
            const field = Qt.createQmlObject("import Tarnel.UI.Sketch 1.0\n" + typeName + " {}", parentItem || scene)
            verify(field !== null, typeName)
            return field
        }

        function test_everyFieldIsCreatedByItsName_data() {
            return fieldNames.map(name => ({ tag: name, name: name }))
        }

        function test_everyFieldIsCreatedByItsName(data) {
            const field = create(data.name)
            verify(field.width > 0 && field.height > 0, data.name + " " + field.width + "x" + field.height)
            // The orange selection of the kit (all but the library field's).
            if (data.name !== "TextfieldLibrary")
                compare(String(field.selection.fillColor), String(TarnelUISketchTheme.orvColorOrangeOrvLight))
            if (data.name.endsWith("ForCombo")) {
                compare(field.rightPadding, 24)
                compare(field.disabledText, null)
                field.enabled = false
                compare(field.rightPadding, 24)
            }
            field.destroy()
        }

        // Every field that carries an error message opens it in error and closes it when its field
        // is scrolled out of a clipped view (the header field's message once never opened).
        function test_everyErrorMessageOpensAndHidesOutOfView_data() {
            return fieldNames.filter(name => {
                const field = create(name)
                const hasMessage = !!field.errorMessage
                field.destroy()
                return hasMessage
            }).map(name => ({ tag: name, name: name }))
        }

        function test_everyErrorMessageOpensAndHidesOutOfView(data) {
            const view = createTemporaryObject(clippedView, scene)
            const field = create(data.name, view.contentItem)
            field.y = 10
            field.validator = Qt.createQmlObject("import QtQuick 2.15\nRegularExpressionValidator { regularExpression: /[0-9]+/ }", field)
            field.text = "abc"
            verify(field.errorState)
            tryVerify(() => field.errorMessage.opened, 2000, "the message opens in error")
            view.contentY = 300
            tryVerify(() => !field.errorMessage.visible, 2000, "scrolled out")
            view.contentY = 0
            tryVerify(() => field.errorMessage.opened, 2000, "scrolled back")
            field.destroy()
        }

        function test_errorMessageFollowsTheErrorState() {
            const field = createTemporaryObject(smallField, scene)
            verify(!field.errorState)
            verify(!field.errorMessage.opened)
            field.text = "abc"
            verify(field.errorState)
            tryVerify(() => field.errorMessage.opened, 2000, "the message opens on entering the error state")
            verify(field.errorFeedback !== null)
            field.text = "42"
            tryVerify(() => !field.errorMessage.visible, 2000, "leaving the error state closes it")
            // Hidden: closed; shown again in error: open.
            field.text = "x"
            tryVerify(() => field.errorMessage.opened, 2000)
            field.visible = false
            tryVerify(() => !field.errorMessage.visible, 2000)
            field.visible = true
            tryVerify(() => field.errorMessage.opened, 2000)
        }

        // In a clipped view, a field scrolled out shows no message; scrolled back, it does again.
        function test_errorMessageOfAFieldScrolledOut() {
            const view = createTemporaryObject(clippedView, scene)
            const field = view.field
            field.text = "abc"
            tryVerify(() => field.errorMessage.opened, 2000)
            view.contentY = 300
            tryVerify(() => !field.errorMessage.visible, 2000, "scrolled out")
            view.contentY = 0
            tryVerify(() => field.errorMessage.opened, 2000, "scrolled back")
            field.text = "42"
            tryVerify(() => !field.errorMessage.visible, 2000)
        }

        function test_errorMessageOnlyWithActiveFocus() {
            const field = createTemporaryObject(smallField, scene, { onlyOpenErrorPopupInActiveFocus: true })
            field.text = "abc"
            verify(field.errorState)
            wait(0)
            verify(!field.errorMessage.visible, "no message without active focus")
            field.forceActiveFocus()
            tryVerify(() => field.errorMessage.opened, 2000)
            scene.forceActiveFocus()
            tryVerify(() => !field.errorMessage.visible, 2000)
        }

        function test_errorMessageOpensWhenTheFieldGetsItsWindow() {
            const field = createTemporaryObject(smallField, null, { text: "abc" })
            verify(field.errorState)
            verify(!field.errorMessage.visible)
            field.parent = scene
            tryVerify(() => field.errorMessage.opened, 2000)
        }

        function test_errorMessageBelowTheField() {
            const field = createTemporaryObject(smallField, scene, { text: "abc" })
            tryVerify(() => field.errorMessage.opened, 2000)
            compare(field.errorMessage.y, field.height - field.errorMessage.height + 23)
        }

        function test_rightFieldHasAMessageButNoRing() {
            const field = create("TextfieldJetRightDark")
            verify(field.errorMessage !== undefined && field.errorMessage !== null)
            compare(field.errorFeedback, undefined)
            compare(field.horizontalAlignment, Text.AlignRight)
            field.destroy()
        }

        function test_stateBackgrounds() {
            const field = createTemporaryObject(smallField, scene)
            compare(field.defaultBackground.objectName, "defaultBackground")
            compare(field.focusedBackground.objectName, "focusedBackground")
            compare(field.disabledBackground, null)
            compare(field.height, 24)
            verify(field.defaultBackground.visible || field.defaultBackground.parent.visible)
            field.forceActiveFocus()
            compare(field.background.currentLook, "focused")
        }
    }
}
