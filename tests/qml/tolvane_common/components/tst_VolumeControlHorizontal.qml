import QtQuick
import QtTest
import tolvane_common.gui

// The horizontal meter lights every cell below the level, green below 0 dB, yellow from 0 and red
// from +6; the scale shows the wide or the narrow list by its width and grows by a row of marks per
// switch; the tick canvases are not repainted by level changes.
TestCase {
    id: testCase
    name: "VolumeControlHorizontal"
    width: 700
    height: 200
    visible: true
    when: windowShown

    Component { id: control; CommonVolumeControlHorizontal { width: 600; height: 40 } }

    function cells(item) {
        const result = []
        for (const partName of ["lowerPart", "upperPart"]) {
            const row = findChild(item, partName).children[0]
            for (let i = 0; i < row.children.length; ++i)
                if (row.children[i].cellLevel !== undefined)
                    result.push(row.children[i])
        }
        return result
    }
    function shownLabels(item) {
        const result = []
        for (const partName of ["lowerScale", "upperScale"]) {
            const part = findChild(item, partName)
            for (let i = 0; i < part.children.length; ++i)
                if (part.children[i].objectName === "scaleLabel" && part.children[i].visible)
                    result.push(part.children[i].text)
        }
        return result
    }

    function test_litCells_data() {
        return [
            { tag: "no level", level: -100, green: 0, yellow: 0, red: 0 },
            { tag: "at the bottom limit", level: -80, green: 0, yellow: 0, red: 0 },
            { tag: "one above the bottom", level: -79, green: 1, yellow: 0, red: 0 },
            { tag: "0 dB", level: 0, green: 80, yellow: 0, red: 0 },
            { tag: "+1 dB", level: 1, green: 80, yellow: 1, red: 0 },
            { tag: "+7 dB", level: 7, green: 80, yellow: 6, red: 1 },
            { tag: "far above the top", level: 30, green: 80, yellow: 6, red: 6 },
        ]
    }

    function test_litCells(data) {
        const item = createTemporaryObject(control, testCase, { inLevel: data.level })
        const meter = findChild(item, "indicator")
        const all = cells(item)
        compare(all.length, 92)
        const count = colour => all.filter(c => Qt.colorEqual(c.color, colour)).length
        compare(count(meter.volumeColor), data.green)
        compare(count(meter.volumeMidColor), data.yellow)
        compare(count(meter.volumeHighColor), data.red)
        compare(count(meter.backgroundVolumeColor), 92 - data.green - data.yellow - data.red)
        if (data.red > 0)
            compare(all.filter(c => Qt.colorEqual(c.color, meter.volumeHighColor))[0].cellLevel, 6)
    }

    function test_geometryOfTheTwoRanges() {
        const item = createTemporaryObject(control, testCase)
        const lower = findChild(item, "lowerPart")
        const upper = findChild(item, "upperPart")
        compare(lower.x, 10)
        compare(lower.x + lower.width, 200)
        compare(upper.x, 200)
        compare(upper.x + upper.width, 590)
    }

    function test_limits_data() {
        return [
            { tag: "top 0", top: 0, bottom: -80, upper: 20, lower: 60, last: "   0", shows: ["   0", "-20"] },
            { tag: "top 10", top: 10, bottom: -80, upper: 30, lower: 60, last: " +9", shows: [" +9"] },
            { tag: "bottom -60", top: 12, bottom: -60, upper: 32, lower: 40, last: "+12", shows: ["-60", "-40"] },
            { tag: "top -20", top: -20, bottom: -80, upper: 0, lower: 60, last: "-20", shows: ["-80"] },
        ]
    }

    function test_limits(data) {
        const item = createTemporaryObject(control, testCase, { topLimit: data.top, bottomLimit: data.bottom })
        compare(findChild(item, "upperPart").recCount, data.upper)
        compare(findChild(item, "lowerPart").recCount, data.lower)
        const labels = shownLabels(item)
        compare(labels[labels.length - 1], data.last)
        for (const text of data.shows)
            verify(labels.indexOf(text) >= 0, text)
    }

    function test_scaleNumbersByWidth_data() {
        return [
            { tag: "251 px", width: 251, count: 14, has: ["-15", " +9", " +3"] },
            { tag: "250 px", width: 250, count: 9, lacks: ["-15", " -9", " -3", " +3", " +9"] },
        ]
    }

    function test_scaleNumbersByWidth(data) {
        const item = createTemporaryObject(control, testCase, { width: data.width })
        const labels = shownLabels(item)
        compare(labels.length, data.count)
        compare(labels[0], "-80")
        compare(labels[labels.length - 1], "+12")
        for (const text of (data.has || []))
            verify(labels.indexOf(text) >= 0, text)
        for (const text of (data.lacks || []))
            verify(labels.indexOf(text) < 0, text)
    }

    function test_scaleHeightByRows_data() {
        return [
            { tag: "no rows", top: false, bottom: false, height: 16 },
            { tag: "upper row", top: true, bottom: false, height: 23 },
            { tag: "both rows", top: true, bottom: true, height: 30 },
        ]
    }

    function test_scaleHeightByRows(data) {
        const item = createTemporaryObject(control, testCase, { showTopScaleTickmarks: data.top, showBottomScaleTickmarks: data.bottom })
        compare(findChild(item, "scale").height, data.height)
    }

    function test_scaleTextForms() {
        const part = findChild(createTemporaryObject(control, testCase), "upperScale")
        compare([12, 9, 0, -3, -12].map(v => part.getStrFromScaleValue(v)), ["+12", " +9", "   0", " -3", "-12"])
    }

    function test_tickCanvasIgnoresLevelChanges() {
        const item = createTemporaryObject(control, testCase, { showIndicatorTickmarks: true })
        const canvas = findChild(findChild(item, "upperPart"), "tickCanvas")
        tryVerify(() => canvas.paintCount > 0, 5000)
        waitForRendering(item)
        const painted = canvas.paintCount
        for (let level = -80; level <= 12; level += 4) {
            item.inLevel = level
            waitForRendering(item)
        }
        compare(canvas.paintCount, painted)
        item.showIndicatorTickmarks = false
        tryVerify(() => canvas.paintCount > painted, 5000)
    }
}
