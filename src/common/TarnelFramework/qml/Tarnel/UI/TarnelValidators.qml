pragma Singleton

import QtQuick

// Validators of the names and times typed by the user. Each one matches the whole text.
QtObject {
    id: root

    readonly property RegularExpressionValidator allExceptNonSpaceWhitespaces: RegularExpressionValidator {
        regularExpression: /^[^\r\n\t\v\f]+$/
    }

    // Hours 0-23, minutes, seconds and a fraction of up to 3 digits, or seconds and a
    // fraction; every part is optional, so the empty text is accepted too.
    readonly property RegularExpressionValidator time: RegularExpressionValidator {
        regularExpression: /^((?:(?:([01]?\d|2[0-3]):)?([0-5]?\d):([0-5]?\d))?(\.)?([0-9]{1,3})?)|((?:([0-5]?\d))(\.)(?:([0-9]{1,3})?)?)$/
    }

    readonly property RegularExpressionValidator timeOrPlainSeconds: RegularExpressionValidator {
        regularExpression: /^(?:(?:\d+)|((?:(?:(\d+):)?([0-5]?\d):([0-5]?\d))?(\.)?([0-9]{1,3})?)|((?:([0-5]?\d))(\.)(?:([0-9]{1,3})?)?))$/
    }

    readonly property RegularExpressionValidator packageOrElement: RegularExpressionValidator {
        regularExpression: /^[^\r\n\t\v\f:]+$/
    }

    readonly property RegularExpressionValidator packagePath: RegularExpressionValidator {
        regularExpression: /^.+$/
    }

    // The e-mail rule of validator.js 13.7.0. The non-ASCII ranges are put in as literal
    // characters, which both JavaScript and PCRE read the same way.
    readonly property RegularExpressionValidator emailAddress: RegularExpressionValidator {
        regularExpression: {
            const utf8 = "\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF";
            const atext = "[a-zA-Z0-9!#$%&'*+\\-/=?^_`{|}~" + utf8 + "]+";
            const dotAtom = atext + "(?:\\." + atext + ")*";
            const quotedItem = "[\\s\\x01-\\x08\\x0b\\x0c\\x0e-\\x1f\\x7f\\x21\\x23-\\x5b\\x5d-\\x7e" + utf8 + "]";
            const quotedPair = "\\\\[\\x01-\\x09\\x0b\\x0c\\x0d-\\x7f" + utf8 + "]";
            const quoted = "\"(?:" + quotedItem + "|" + quotedPair + ")*\"";
            const domain = "(?:[a-zA-Z0-9-]+\\.)+[a-zA-Z]{2,}";
            return new RegExp("^(?:" + dotAtom + "|" + quoted + ")@" + domain + "$");
        }
    }

    readonly property RegularExpressionValidator packageOrClassName: packageOrElement
    readonly property RegularExpressionValidator packageOrRequirementName: packageOrElement
    readonly property RegularExpressionValidator packageOrScriptName: packageOrElement
    readonly property RegularExpressionValidator snippetName: packageOrElement

    readonly property RegularExpressionValidator ioName: allExceptNonSpaceWhitespaces
    readonly property RegularExpressionValidator serviceOrReplyName: allExceptNonSpaceWhitespaces
    readonly property RegularExpressionValidator serviceOrReplyArgumentName: allExceptNonSpaceWhitespaces
    readonly property RegularExpressionValidator systemViewName: allExceptNonSpaceWhitespaces
    readonly property RegularExpressionValidator classInstanceName: allExceptNonSpaceWhitespaces
    readonly property RegularExpressionValidator toolIOName: allExceptNonSpaceWhitespaces
}
