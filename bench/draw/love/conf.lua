-- The window is opened in love.load, at the plan's size.
function love.conf(t)
    t.identity = "salon-draw-bench"
    t.window.title = "LOVE sprites"
    t.window.vsync = 0
    t.window.stencil = false
    t.window.width = 1920
    t.window.height = 1080
    t.modules.audio = false
    t.modules.sound = false
    t.modules.joystick = false
    t.modules.physics = false
end
