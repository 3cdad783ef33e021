JoystickSegment {
    orientation: 3
}
