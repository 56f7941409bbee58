import QtQuick
import QtTest
import Tarnel.UI 1.0

TestCase {
    name: "TarnelValidators"

    TextInput { id: input }

    function accepts(validator, text) {
        input.validator = validator;
        input.text = text;
        return input.acceptableInput;
    }

    function test_validators_data() {
        return [
            { tag: "time full", validator: "time", text: "23:59:59.999", ok: true },
            { tag: "time minutes", validator: "time", text: "5:07", ok: true },
            { tag: "time seconds fraction", validator: "time", text: "59.5", ok: true },
            { tag: "time digits", validator: "time", text: "12", ok: true },
            { tag: "time 0 read as fraction", validator: "time", text: "1:60", ok: true },
            { tag: "time empty", validator: "time", text: "", ok: true },
            { tag: "time hour 24", validator: "time", text: "24:00:00", ok: false },
            { tag: "time hour 25", validator: "time", text: "25:00:00", ok: false },
            { tag: "time 60 seconds", validator: "time", text: "60.5", ok: false },
            { tag: "time four digits", validator: "time", text: "1234", ok: false },
            { tag: "plain seconds", validator: "timeOrPlainSeconds", text: "3600", ok: true },
            { tag: "plain hour 24", validator: "timeOrPlainSeconds", text: "24:00:00", ok: true },
            { tag: "plain hour 100", validator: "timeOrPlainSeconds", text: "100:00:00", ok: true },
            { tag: "plain 60 seconds", validator: "timeOrPlainSeconds", text: "60.5", ok: false },
            { tag: "element colon", validator: "packageOrElement", text: "a:b", ok: false },
            { tag: "element plain", validator: "packageOrElement", text: "my element", ok: true },
            { tag: "element tab", validator: "packageOrElement", text: "a\tb", ok: false },
            { tag: "class name alias", validator: "packageOrClassName", text: "a:b", ok: false },
            { tag: "io colon", validator: "ioName", text: "a:b", ok: true },
            { tag: "io line break", validator: "ioName", text: "a\nb", ok: false },
            { tag: "path", validator: "packagePath", text: "a/b", ok: true },
            { tag: "email", validator: "emailAddress", text: "jane.doe@example.org", ok: true },
            { tag: "email quoted", validator: "emailAddress", text: "\"jane doe\"@example.org", ok: true },
            { tag: "email accented", validator: "emailAddress", text: "j\u00e9r\u00f4me@example.fr", ok: true },
            { tag: "email double dot", validator: "emailAddress", text: "jane..doe@example.org", ok: false },
            { tag: "email short tld", validator: "emailAddress", text: "jane@example.o", ok: false },
            { tag: "email no at", validator: "emailAddress", text: "jane.example.org", ok: false },
        ];
    }

    function test_validators(data) {
        compare(accepts(TarnelValidators[data.validator], data.text), data.ok);
    }
}
