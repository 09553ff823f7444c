-- The sprites of a drawing plan (written by the runtime's BM_WindowSprites, read by
-- bench/draw-sprites.sh) drawn by the engine the ordinary way: one draw of a quad of the atlas
-- page per sprite, each turning about its pivot, vsync off.
--
--   love bench/draw/love PLAN FRAMES   prints the mean and median frame time in milliseconds

local function readPlan(path)
    local plan = {sprites = {}}
    for line in io.lines(path) do
        local kind, rest = line:match("^(%S+)%s+(.*)$")
        if kind == "page" then
            plan.page = rest
        elseif kind == "screen" then
            local w, h = rest:match("^(%d+)%s+(%d+)")
            plan.width, plan.height = tonumber(w), tonumber(h)
        elseif kind == "sprite" then
            local f = {}
            for n in rest:gmatch("%S+") do f[#f + 1] = tonumber(n) end
            plan.sprites[#plan.sprites + 1] = {
                x = f[1], y = f[2], width = f[3], height = f[4], pivotX = f[5], pivotY = f[6],
                centreX = f[7], centreY = f[8], angle = f[9], spin = f[10], scale = f[11]}
        end
    end
    return plan
end

function love.run()
    local planPath, frames = arg[2], tonumber(arg[3] or "600")
    if not planPath then
        io.stderr:write("usage: love bench/draw/love PLAN FRAMES\n")
        return function() return 2 end
    end
    local plan = readPlan(planPath)
    -- No stencil buffer: the engine's default one is cleared with every frame (several
    -- megabytes at this size), and the SDL2 programs it is compared with have none to clear.
    love.window.setMode(plan.width, plan.height, {vsync = 0, stencil = false, depth = 0})

    local file = assert(io.open(plan.page, "rb"))
    local bytes = file:read("*a")
    file:close()
    local image = love.graphics.newImage(love.filesystem.newFileData(bytes, "page.png"))
    image:setFilter("linear", "linear")
    local pw, ph = image:getDimensions()
    for _, s in ipairs(plan.sprites) do
        s.quad = love.graphics.newQuad(s.x, s.y, s.width, s.height, pw, ph)
        s.originX, s.originY = s.pivotX * s.width, (1 - s.pivotY) * s.height
    end

    local warmUp, frame, times = 30, 0, {}
    return function()
        local start = love.timer.getTime()
        love.event.pump()
        for name in love.event.poll() do
            if name == "quit" then return 0 end
        end
        love.graphics.origin()
        love.graphics.clear(0, 0, 0, 1)
        for _, s in ipairs(plan.sprites) do
            -- Counter-clockwise in the plan (y up); the engine turns clockwise on screen.
            love.graphics.draw(image, s.quad, s.centreX, s.centreY,
                               -(s.angle + s.spin * frame), s.scale, s.scale, s.originX,
                               s.originY)
        end
        love.graphics.present()
        if frame >= warmUp then times[#times + 1] = (love.timer.getTime() - start) * 1000 end
        frame = frame + 1
        if frame >= warmUp + frames then
            local sum = 0
            for _, t in ipairs(times) do sum = sum + t end
            table.sort(times)
            io.write(string.format("LOVE: %d sprites, %d frames: mean %.2f ms, median %.2f ms\n",
                                   #plan.sprites, frames, sum / #times,
                                   times[math.floor(#times / 2) + 1]))
            io.flush()
            return 0
        end
    end
end
