import QtQuick
import QtTest

// The diagnostics' enumerations as the screens see them: every enumeration by its scoped name,
// and none of their values by an unscoped one.
TestCase {
    id: testCase
    name: "DiagnosticEnums"

    // Made from text: the namespace is registered at run time, which qmllint cannot see.
    property var holder: null

    function read(expression) {
        holder = Qt.createQmlObject("import QtQml; import voder.gui; QtObject { property var value: "
                                    + expression + " }", testCase, "tst_DiagnosticEnums");
        const value = holder.value;
        holder.destroy();
        holder = null;
        return value;
    }

    function test_scoped_values_data() {
        return [
            { tag: "first test", expression: "DiagnosticEnums.ETestType.Kp4xxSpeaker", value: 0 },
            { tag: "last test", expression: "DiagnosticEnums.ETestType.Kp401Gpio", value: 22 },
            { tag: "no test", expression: "DiagnosticEnums.ETestType.None", value: 23 },
            { tag: "state", expression: "DiagnosticEnums.ETestState.Passed", value: 4 },
            { tag: "preparation error", expression: "DiagnosticEnums.ETestState.PreparationError", value: 2 },
            { tag: "device state", expression: "DiagnosticEnums.EDeviceDiagnosticState.InProcessAnother", value: 2 },
            { tag: "model role", expression: "DiagnosticEnums.SinusDetectorModelRole.TestMode", value: 264 },
            { tag: "visual type", expression: "DiagnosticEnums.SinusDetectorVisualType.Button", value: 2 },
            { tag: "detector state", expression: "DiagnosticEnums.ESinusDetectorCheckState.NotConnected", value: 5 }
        ];
    }

    function test_scoped_values(data) {
        compare(read(data.expression), data.value);
    }

    function test_no_unscoped_values() {
        for (const name of ["Passed", "Kp404Gpio", "InProcessCurrent", "Pure", "VisualType", "Button"])
            compare(read("DiagnosticEnums." + name), undefined, name);
    }
}
