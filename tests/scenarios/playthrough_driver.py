# Drives the rpg console as a player would, one command at a time: the game runs as a child process that
# reads console lines on its standard input and answers `dump`, `shown` and `text` with one line each, so the
# driver can look at the screen and react. Only player inputs are sent (key, axis, press, tap and time).
import json
import queue
import subprocess
import threading

STEP = 8 / 60  # units the hero walks in one frame at full deflection
CHUNK = 8  # frames walked between two looks at the screen


# What a player does (keys, the stick, buttons, taps, waiting) and what a player sees; no command that sets
# the game's state up.
PLAYER_COMMANDS = {"key", "axis", "press", "tap", "tapxy", "frames", "seconds", "dump", "shown", "text",
                   "screenshot"}


class Failure(Exception):
    pass


class Game:
    def __init__(self, rpg, data_dir, seed, log=None):
        self.proc = subprocess.Popen(
            [rpg, "--headless", "--data-dir", data_dir, "--seed", str(seed), "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, bufsize=1)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        self.log = log
        self.frames_run = 0
        self.battles = []  # one record per battle fought: id, seconds watched, party before and after
        self.after_encounter = lambda: None  # what the player does on the map after a random encounter

    def _read(self):
        for line in self.proc.stdout:
            self.lines.put(line.rstrip("\n"))
        self.lines.put(None)

    def send(self, *commands):
        for command in commands:
            words = command.split()
            if words and words[0] not in PLAYER_COMMANDS:
                raise Failure(f"{command!r} is not a player's input")
            self.proc.stdin.write(command + "\n")
            if words and words[0] == "frames":
                self.frames_run += int(words[1])
            elif words and words[0] == "seconds":
                self.frames_run += round(float(words[1]) * 60)
        self.proc.stdin.flush()

    def query(self, command):
        self.send(command)
        try:
            line = self.lines.get(timeout=120)
        except queue.Empty:
            raise Failure(f"no answer to {command!r} within two minutes")
        if line is None:
            self.proc.wait()
            raise Failure(f"the game stopped at {command!r}: {self.proc.stderr.read().strip()}")
        return line

    def dump(self):
        return json.loads(self.query("dump"))

    def shown(self, path):
        return self.query(f"shown {path}") == "true"

    def frames(self, n):
        self.send(f"frames {n}")

    def close(self):
        self.proc.stdin.close()
        self.proc.wait(timeout=60)
        return self.proc.returncode


def hero_pos(state):
    hero = state.get("MapSys", {}).get("hero")
    return tuple(hero) if hero else None


def party(state):
    heroes = state["SaveSys"]["m_heroInfoArray"]
    present = [True, state["SaveSys"]["m_fri01"] != 0, state["SaveSys"]["m_fri02"] != 0]
    return [(h["m_Lv"], h["m_curHp"], h["m_maxHp"]) for h, p in zip(heroes, present) if p]


END_WINDOWS = ("LevelUpWnd", "BattleGetObjWnd", "SuccessWnd")


REVIVES = 3  # defeats a playthrough may revive from before it counts as lost


def watch(game, record):
    """Lets the battle run on auto until an end window shows; counts the rounds, which begin whenever the
    list of participants who have acted empties again. Returns the state and whether the party fell."""
    passed = 0
    while True:
        game.frames(10)
        record["seconds"] += 1 / 6
        state = game.dump()
        now = len(state["BattleSys"]["_passedRoleVec"])
        record["rounds"] += now < passed
        passed = now
        if "DeadWnd" in state["windows"]:
            return state, True
        if any(w in state["windows"] for w in END_WINDOWS):
            return state, False
        if record["seconds"] > 600:
            raise Failure(f"battle {record['battle']} did not end in ten minutes")


def fight(game):
    """Fights the battle on screen on auto, closes the end windows and follows the Warden's chain of battles
    until the map or the title is back. A defeat is revived through the stand-in advertisement (its
    countdown watched, then closed), which restarts the same battle."""
    state = game.dump()
    while state["scene"] == "Battle":
        battle_id = state["BattleSys"]["m_curBattleId"]
        record = {"battle": battle_id, "map": state["MapSys"]["m_curMapId"], "before": party(state),
                  "monsters": [m["_roleId"] for m in state["BattleSys"]["_monsterInfoArray"] if m["_roleId"]],
                  "seconds": 0, "rounds": 1, "revived": 0}
        while True:
            game.send("axis 0 0", "frames 2", "press BattleWnd onBtnDownClicked", "frames 2",
                      "press BattleWnd onBtn01Clicked")
            state, fell = watch(game, record)
            if not fell:
                break
            record["revived"] += 1
            if sum(b["revived"] for b in game.battles) + record["revived"] > REVIVES:
                raise Failure(f"battle {battle_id} was lost once too often: {record}")
            game.send("press DeadWnd onBtnReliveClicked", "seconds 6", "press AdClose onAdClose", "seconds 1")
        record["after"] = [(r["_lv"], r["_curHp"], r["_maxHp"]) for r in state["BattleSys"]["_selfInfoArray"]
                           if r["_roleId"]]
        game.battles.append(record)
        if game.log:
            game.log(f"battle {battle_id} on map {record['map']}: {record['monsters']} {record['rounds']} "
                     f"rounds, {record['seconds']:.1f} s, {record['revived']} revived, "
                     f"party {record['before']} -> {record['after']}")
        # The end windows, topmost first, until the battle scene is left or the next stage begins.
        while state["scene"] == "Battle" and any(w in state["windows"] for w in END_WINDOWS):
            top = [w for w in state["windows"] if w in END_WINDOWS][-1]
            game.send(f"press {top} onWndClicked", "frames 3")
            state = game.dump()
        game.frames(10)
        state = game.dump()
    return state


def walk(game, axis, frames, state):
    """Holds the stick for `frames` frames; a random encounter on the way is fought on auto, and the walk then
    goes on from where the battle began for the frames still left."""
    remaining = frames
    game.send(f"axis {axis[0]} {axis[1]}")
    while remaining > 0:
        chunk = min(CHUNK, remaining)
        before = hero_pos(state)
        game.frames(chunk)
        state = game.dump()
        if state["scene"] != "Battle":
            remaining -= chunk
            continue
        state = fight(game)
        game.after_encounter()
        after = hero_pos(state)
        walked = 0
        if before and after:
            walked = round((abs(after[0] - before[0]) + abs(after[1] - before[1])) / STEP)
        remaining -= min(chunk, walked)
        # The map comes back with the hero facing down: a step that only turned him to something is taken
        # again.
        if frames <= 2:
            remaining = frames
        game.send(f"axis {axis[0]} {axis[1]}")
    return state


def run_leg(game, lines):
    """Plays the console lines of a route leg (see campaign_route.bash), walking each run of held frames with
    `walk` so that random encounters are fought as they come."""
    axis = ("0", "0")
    state = game.dump()
    for line in lines:
        words = line.split()
        if not words:
            continue
        if words[0] == "axis":
            axis = (words[1], words[2])
            game.send(line)
        elif words[0] == "frames" and axis != ("0", "0"):
            state = walk(game, axis, int(words[1]), state)
        elif words[0] == "seconds" and axis != ("0", "0"):
            state = walk(game, axis, round(float(words[1]) * 60), state)
        else:
            game.send(line)
    return game.dump()


def goto(game, x=None, y=None, tolerance=0.07):
    """Walks straight to x, then to y (world units, y up), by the position the game reports; an encounter
    is fought where it comes, and a map character in the way is waited for or, if he stays, stepped round.
    Stops at once when a warp point takes the hero to another map."""
    state = game.dump()
    map_id = state["MapSys"]["m_curMapId"]
    for index, target in ((0, x), (1, y)):
        if target is None:
            continue
        stalls = 0
        while True:
            pos = hero_pos(state)
            gap = target - pos[index]
            if abs(gap) <= tolerance:
                break
            frames = max(1, min(CHUNK, round(abs(gap) / STEP)))
            direction = 1 if gap > 0 else -1
            axis = (direction, 0) if index == 0 else (0, direction)
            game.send(f"axis {axis[0]} {axis[1]}", f"frames {frames}", "axis 0 0")
            state = game.dump()
            if state["scene"] == "Battle":
                fight(game)
                game.after_encounter()
                state = game.dump()
                continue
            if state["MapSys"]["m_curMapId"] != map_id:
                return state  # walked into a warp point
            moved = abs(hero_pos(state)[index] - pos[index])
            if moved < STEP * frames / 2:
                stalls += 1
                if stalls > 12:
                    raise Failure(f"the hero is stuck at {hero_pos(state)} on the way to {(x, y)}")
                if stalls % 4:
                    game.send("seconds 1")
                else:  # a character standing in the way: a step aside, one way and then the other
                    side = -1 if stalls % 8 else 1
                    aside = (0, side) if index == 0 else (side, 0)
                    walk(game, aside, 8, state)
                    game.send("axis 0 0")
                state = game.dump()
    game.send("frames 2")
    return game.dump()


def patrol(game, axis, frames, encounters, max_frames=12000):
    """Walks from where the hero stands `frames` frames along `axis` and back, again and again, until
    `encounters` random encounters have been fought (or `max_frames` walked), then returns to the start: a
    player exploring the map."""
    start = hero_pos(game.dump())
    fought = len(game.battles)
    walked = 0
    back = (-axis[0], -axis[1])
    while len(game.battles) - fought < encounters and walked < max_frames:
        for direction in (axis, back):
            walk(game, direction, frames, game.dump())
            walked += frames
    game.send("axis 0 0")
    return goto(game, *start)
