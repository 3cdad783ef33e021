import QtQuick
import QtTest
import voder.gui as Common
import "../../fakes"

// The exports' save dialog: what a typed name or path becomes, Save as soon as a file is named,
// and nothing of one export carried into the next.
TestCase {
    id: testCase
    name: "ExportFileDialog"
    width: 1280
    height: 720
    visible: true
    when: windowShown

    FakeAppWindow { id: appWindow }
    Component { id: csvComponent; Common.CsvFileDialog { currentFolder: "file:///data/exports" } }
    SignalSpy { id: acceptedSpy; signalName: "accepted" }

    function test_typedTextBecomesAFile_data() {
        return [
            { tag: "bare name into the folder", text: "report", file: "file:///data/exports/report.csv" },
            { tag: "suffix kept", text: "report.CSV", file: "file:///data/exports/report.CSV" },
            { tag: "full path as it is", text: "/srv/out/report", file: "file:///srv/out/report.csv" },
            { tag: "file URL as it is", text: "file:///srv/out/a.csv", file: "file:///srv/out/a.csv" },
            { tag: "relative folder", text: "sub/report", file: "file:///data/exports/sub/report.csv" },
            { tag: "spaces trimmed", text: "  report  ", file: "file:///data/exports/report.csv" },
            { tag: "hash and percent escaped", text: "a#1%.csv", file: "file:///data/exports/a%231%25.csv" },
            { tag: "empty", text: "", file: "" },
            { tag: "blank", text: "   ", file: "" },
            { tag: "a folder", text: "/srv/out/", file: "" },
            { tag: "dot dot", text: "sub/..", file: "" },
        ]
    }
    function test_typedTextBecomesAFile(data) {
        const dialog = createTemporaryObject(csvComponent, testCase)
        compare(dialog.fileUrlFor(data.text, dialog.currentFolder, dialog.defaultSuffix), data.file)
    }

    function test_saveFollowsTypingAndNothingIsKeptBetweenExports() {
        const dialog = createTemporaryObject(csvComponent, testCase)
        acceptedSpy.target = dialog
        dialog.open()
        tryVerify(() => dialog.opened)
        verify(!dialog.saveButton.enabled)
        tryVerify(() => dialog.fileNameField.activeFocus)
        keyClick(Qt.Key_A)
        // No Return needed: the name alone enables Save.
        verify(dialog.saveButton.enabled)
        dialog.fileNameField.text = "/srv/out/first"
        mouseClick(dialog.saveButton)
        compare(acceptedSpy.count, 1)
        compare(String(dialog.selectedFile), "file:///srv/out/first.csv")
        compare(String(dialog.currentFolder), "file:///srv/out")
        tryVerify(() => !dialog.visible)

        dialog.open()
        tryVerify(() => dialog.opened)
        compare(dialog.fileNameField.text, "")
        compare(String(dialog.selectedFile), "")
        verify(!dialog.saveButton.enabled)
        tryVerify(() => dialog.fileNameField.activeFocus)
        keyClick(Qt.Key_B)
        keyClick(Qt.Key_Return)
        compare(acceptedSpy.count, 2)
        compare(String(dialog.selectedFile), "file:///srv/out/b.csv")
    }
}
