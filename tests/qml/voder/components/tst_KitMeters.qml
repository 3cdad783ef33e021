import QtQuick
import QtTest

// The level controls' page, shot by `make screenshots` as kit-meters-light.png and
// kit-meters-dark.png with the password dialog open; in a plain run the shots are only drawn.
TestCase {
    id: testCase
    name: "KitMeters"
    width: 1600
    height: 900
    visible: true
    when: windowShown

    Component { id: galleryComponent; KitMetersGallery {} }

    function test_screenshots() {
        const gallery = createTemporaryObject(galleryComponent, testCase)
        verify(gallery)
        tryVerify(() => findChild(gallery, "paswordChangeDialog").opened, 5000)
        // The tick canvases paint on the frames after they are shown.
        waitForRendering(gallery)
        waitForRendering(gallery)
        compare(_screenshots.take(testCase.Window.window, "kit-meters"), "")
    }
}
