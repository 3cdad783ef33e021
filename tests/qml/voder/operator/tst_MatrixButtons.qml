import QtQuick
import QtTest
import voder.gui as Common
import tolvane_common.gui as TolCommonUi

// The matrix keys' faces read back from the screen: rest and pressed key images in both schemes,
// the tint's opacities (weaker while hovered), the grey layer of a disabled key and the bevel kept
// unscaled at any size; the text key's caption.
TestCase {
    id: testCase
    name: "MatrixButtons"
    width: 600
    height: 400
    visible: true
    when: windowShown

    readonly property int unknown: TolCommonUi.ColorScheme.Unknown
    readonly property int lightScheme: TolCommonUi.ColorScheme.Light
    readonly property int darkScheme: TolCommonUi.ColorScheme.Dark
    // The key images' colours: upper and left bevel, face, lower and right bevel.
    readonly property var faces: ({
        "rest": { bright: "#FFFFFF", face: "#E4E4E4", shade: "#8E8E8E" },
        "push": { bright: "#8E8E8E", face: "#D4D4D4", shade: "#FFFFFF" },
        "rest_dark": { bright: "#6E6E6E", face: "#4C4C4C", shade: "#1E1E1E" },
        "push_dark": { bright: "#1E1E1E", face: "#3A3A3A", shade: "#6E6E6E" },
    })

    Component { id: keyComponent; Common.ManagerMatrixButton { x: 20; y: 20; width: 120; height: 80 } }
    Component { id: textKeyComponent; Common.ManagerMatrixTextButton { width: 200; height: 54 } }
    Item { id: away; x: 500; y: 300; width: 10; height: 10 }

    // What the main window's theme switch does, the platform reporting no scheme: the choice to the
    // scheme object, then the scheme it reports (or, without one, the choice) into both singletons.
    function setScheme(scheme) {
        TolCommonUi.ColorScheme.setPlatformAnswer(unknown)
        TolCommonUi.ColorScheme.requested = scheme
        const reported = TolCommonUi.ColorScheme.colorScheme
        Common.Style.colorScheme = reported !== unknown ? reported : scheme
        TolCommonUi.Style.colorScheme = reported !== unknown ? reported : scheme
    }

    function cleanup() {
        setScheme(lightScheme)
        TolCommonUi.ColorScheme.requested = unknown
        TolCommonUi.ColorScheme.clearPlatformAnswer()
        mouseMove(away, 1, 1)
    }

    function mix(under, over, alpha) {
        const a = Qt.color(under), b = Qt.color(over)
        return Qt.rgba(a.r * (1 - alpha) + b.r * alpha, a.g * (1 - alpha) + b.g * alpha, a.b * (1 - alpha) + b.b * alpha, 1)
    }

    function near(actual, expected, what) {
        const a = Qt.color(actual), e = Qt.color(expected)
        const d = Math.max(Math.abs(a.r - e.r), Math.abs(a.g - e.g), Math.abs(a.b - e.b))
        verify(d <= 3 / 255, what + ": " + a + " instead of " + e)
    }

    function test_faces_data() {
        const rows = []
        const states = [
            { state: "rest", push: false, tint: 0.4, grey: false },
            { state: "hovered", push: false, tint: 0.2, grey: false, hover: true },
            { state: "held down", push: true, tint: 0.4, grey: false, press: true },
            { state: "held down and hovered", push: true, tint: 0.2, grey: false, press: true, hover: true },
            { state: "checked, mouse away", push: true, tint: 0.4, grey: false, checked: true },
            { state: "checked and hovered", push: true, tint: 0.2, grey: false, checked: true, hover: true },
            { state: "disabled", push: false, tint: 0.4, grey: true, disabled: true },
            { state: "disabled, hover tried", push: false, tint: 0.4, grey: true, disabled: true, hover: true },
            { state: "disabled and checked", push: true, tint: 0.4, grey: true, disabled: true, checked: true },
            { state: "hover switched off by the caller", push: false, tint: 0.4, grey: false, hover: true,
              noHover: true },
        ]
        const schemes = [["light", lightScheme, ""], ["dark", darkScheme, "_dark"], ["unknown", unknown, ""]]
        for (const [schemeName, scheme, suffix] of schemes) {
            for (const s of states) {
                for (const tint of ["", "#46DB00"]) {
                    const row = Object.assign({}, s)
                    row.tag = schemeName + ", " + s.state + (tint ? ", tinted" : "")
                    row.scheme = scheme
                    row.face = (s.push ? "push" : "rest") + suffix
                    row.blendColor = tint
                    rows.push(row)
                }
            }
        }
        return rows
    }

    function test_faces(data) {
        setScheme(data.scheme)
        const key = createTemporaryObject(keyComponent, testCase, {
            blendColor: data.blendColor, checkable: !!data.checked, checked: !!data.checked,
            enabled: !data.disabled })
        if (data.noHover)
            key.hoverEnabled = false
        if (data.hover)
            mouseMove(key, 60, 40)
        if (data.press)
            mousePress(key, 60, 40)
        compare(key.down, !!data.press)
        compare(key.faceSource.endsWith(data.face.startsWith("push") ? "ManagerButtonPush" + data.face.slice(4)
                                                                      : "ManagerButtonRest" + data.face.slice(4)), true)
        const tint = findChild(key, "tint")
        compare(tint.active, data.blendColor !== "", "no tint layer without a colour")
        compare(findChild(key, "grey").active, data.grey)
        if (tint.active)
            compare(tint.item.opacity, data.tint)

        const colours = faces[data.face]
        let expected = colours.face
        if (data.blendColor)
            expected = mix(expected, data.blendColor, data.tint)
        if (data.grey)
            expected = mix(expected, key.palette.midlight, 0.5)
        const image = grabImage(key)
        near(image.pixel(60, 40), expected, "the face's middle")
        if (!data.blendColor && !data.grey) {
            near(image.pixel(60, 2), colours.bright, "the upper bevel")
            near(image.pixel(117, 40), colours.shade, "the right bevel")
        }
        if (data.press)
            mouseRelease(key, 60, 40)
    }

    // A toggle: pressed while checked with the mouse away, back to rest once unchecked.
    function test_toggleComesBackToRest() {
        const key = createTemporaryObject(keyComponent, testCase, { checkable: true })
        mouseClick(key)
        verify(key.checked)
        mouseMove(away, 1, 1)
        near(grabImage(key).pixel(60, 40), faces.push.face, "checked")
        mouseClick(key)
        verify(!key.checked)
        mouseMove(away, 1, 1)
        near(grabImage(key).pixel(60, 40), faces.rest.face, "unchecked")
    }

    function test_schemeSwitchSwapsTheImagesOnScreen() {
        const key = createTemporaryObject(keyComponent, testCase)
        near(grabImage(key).pixel(60, 40), faces.rest.face, "light")
        setScheme(darkScheme)
        near(grabImage(key).pixel(60, 40), faces.rest_dark.face, "dark, same object")
        setScheme(unknown)
        near(grabImage(key).pixel(60, 40), faces.rest.face, "unknown counts as light")
        TolCommonUi.ColorScheme.requested = unknown
        TolCommonUi.ColorScheme.setPlatformAnswer(darkScheme)
        near(grabImage(key).pixel(60, 40), faces.rest_dark.face, "a reported dark scheme wins")
    }

    // The 14-pixel frame stays unscaled: the 4-pixel bevel keeps its width on every size.
    function test_bevelKeepsItsWidth_data() {
        return [
            { tag: "28 x 28", width: 28, height: 28 },
            { tag: "32 x 32", width: 32, height: 32 },
            { tag: "300 x 60", width: 300, height: 60 },
            { tag: "90 x 240", width: 90, height: 240 },
        ]
    }

    function test_bevelKeepsItsWidth(data) {
        const key = createTemporaryObject(keyComponent, testCase, { width: data.width, height: data.height })
        const image = grabImage(key)
        const midX = Math.floor(data.width / 2), midY = Math.floor(data.height / 2)
        near(image.pixel(2, midY), faces.rest.bright, "left bevel")
        near(image.pixel(5, midY), faces.rest.face, "face right after the left bevel")
        near(image.pixel(data.width - 3, midY), faces.rest.shade, "right bevel")
        near(image.pixel(data.width - 6, midY), faces.rest.face, "face right before the right bevel")
        near(image.pixel(midX, 2), faces.rest.bright, "upper bevel")
        near(image.pixel(midX, data.height - 3), faces.rest.shade, "lower bevel")
        near(image.pixel(midX, data.height - 6), faces.rest.face, "face above the lower bevel")
    }

    function test_implicitHeightFollowsTheGivenHeight() {
        const key = createTemporaryObject(keyComponent, testCase, { height: 54 })
        compare(key.implicitHeight, 54)
        key.height = 36
        compare(key.implicitHeight, 36)
    }

    function test_caption_data() {
        return [
            { tag: "default: capitals", text: "Connect", upper: undefined, capitals: true },
            { tag: "as written", text: "Connect", upper: false, capitals: false },
        ]
    }

    function test_caption(data) {
        const props = { text: data.text, blendColor: "#46DB00" }
        if (data.upper !== undefined)
            props.allUppercase = data.upper
        const key = createTemporaryObject(textKeyComponent, testCase, props)
        const caption = findChild(key, "caption")
        compare(caption.text, "Connect")
        compare(caption.font.pixelSize, 18)
        compare(caption.font.capitalization, data.capitals ? Font.AllUppercase : Font.MixedCase)
        compare(caption.horizontalAlignment, Text.AlignHCenter)
        compare(caption.verticalAlignment, Text.AlignVCenter)
        verify(findChild(key, "tint").active, "the key's own tint")
        // The caption lies above the grey layer: its ink stays as dark when the key is disabled.
        compare(caption.parent, key)
    }
}
