import QtQuick
import QtTest

import "qrc:/qml/js/htmldiff.min.js" as HtmlDiff

TestCase {
    name: "HtmlDiff"

    readonly property string deleted: 'style="color: #9f9f9f; text-decoration: line-through; font-family: JetBrains Mono; font-size: 12px; font-weight: bold;"'
    readonly property string accepted: 'style="color: #24AC04; text-decoration: none; background-color: rgba(36, 172, 4, 0.15); font-family: JetBrains Mono; font-size:12px; font-weight: bold;"'
    readonly property string refused: 'style="color: #FF0000; text-decoration: none; background-color: rgba(255, 0, 0, 0.15); font-family: JetBrains Mono; font-size:12px; font-weight: bold;"'

    function test_diff_data() {
        return [
            { tag: "equal texts", oldText: "<p>Water <b>level</b></p>", newText: "<p>Water <b>level</b></p>",
              accepted: false, expected: "<p>Water <b>level</b></p>" },
            { tag: "word added, accepted", oldText: "a quick fox", newText: "a quick brown fox", accepted: true,
              expected: 'a quick <ins class="diffins" ' + accepted + '>brown </ins>fox' },
            { tag: "word added, not accepted", oldText: "a quick fox", newText: "a quick brown fox", accepted: false,
              expected: 'a quick <ins class="diffins" ' + refused + '>brown </ins>fox' },
            { tag: "word removed", oldText: "a quick fox", newText: "a fox", accepted: true,
              expected: 'a <del class="diffdel" ' + deleted + '>quick </del>fox' },
            { tag: "word replaced", oldText: "a quick fox", newText: "a slow fox", accepted: false,
              expected: 'a <del class="diffmod" ' + deleted + '>quick</del><ins class="diffmod" ' + refused
                        + '>slow</ins> fox' },
            { tag: "formatting changed", oldText: "a <b>quick</b> fox", newText: "a quick fox", accepted: true,
              expected: 'a <ins class="mod">quick</ins> fox' }
        ]
    }

    function test_diff(data) {
        compare(HtmlDiff.Diff_HtmlDiff.execute(data.oldText, data.newText, data.accepted), data.expected)
    }
}
