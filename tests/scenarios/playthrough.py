# The whole campaign as a player plays it, on the shipped tables: a new game from the title, the smith's
# gear, Wren's ambush, the bell tower, the ferry, the far shore, the crypt, a save and a load, the
# Homeward Lantern's way back, the Warden's three stages and the ending, back on the title. Random encounters
# are fought on auto as they come, and each wild map is explored until a few have come. Usage:
#   playthrough.py RPG SRC DATA_DIR SEED
import subprocess
import sys

from playthrough_driver import Failure, Game, fight, goto, hero_pos, party, patrol, run_leg

RPG, SRC, DATA, SEED = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
ROUTE = f"{SRC}/tests/scenarios/campaign_route.bash"
EXPLORED = 3  # random encounters met while exploring each wild map


def leg(commands):
    """The console lines of route legs and helpers of campaign_route.bash."""
    script = f"source {SRC}/tests/scenarios/lib.sh {RPG} {SRC}; source {ROUTE}; {commands}"
    return subprocess.run(["bash", "-c", script], capture_output=True, text=True, check=True).stdout.splitlines()


def note(what, state):
    save = state["SaveSys"]
    print(f"{what}: map {state['MapSys']['m_curMapId']} at {hero_pos(state)}, party {party(state)}, "
          f"money {save['m_moneyNum']}, {len(game.battles)} battles, {game.frames_run} frames", flush=True)


def bag(state):
    return dict(map(tuple, state["SaveSys"]["m_BagDic"]))


def expect(condition, what):
    if not condition:
        raise Failure(what)


def play(commands):
    return run_leg(game, leg(commands))


def buy(shop_items, wanted, state):
    """In an open buy window, buys one of each wanted (item, price) in the order given, while the money
    lasts. The cells list the shop's items in table order."""
    for item, price in wanted:
        if state["SaveSys"]["m_moneyNum"] < price:
            continue
        game.send(f"press BuyWnd/BagItem[{shop_items.index(item)}] onItemClicked", "frames 2",
                  "press BuyWnd onBtnAddClicked", "frames 2", "press BuyWnd onBtnSureClicked", "frames 2")
        state = game.dump()
    game.send("key escape", "seconds 1")
    return game.dump()


def menu(*presses):
    game.send("press MapUIWnd onBtnMenuClicked", "frames 2")
    for press in presses:
        game.send(f"press {press}", "frames 2")


def equip(hero, slot, item):
    """Puts the item on from the menu's equipment page: the hero's head, the slot, the change button, the
    item in the chooser and its confirm button."""
    menu(f"PropWnd/headIconArray[{hero}] onHead0{hero + 1}Clicked",
         f"PropWnd/img_EquipFrameArray[{slot}] onEquip0{slot + 1}Clicked", "PropWnd onBtnChangeClicked")
    # The chooser lists what is worn first; the cell of the item is found by selecting.
    for cell in range(8):
        game.send(f"press ChooseEquipWnd/BagItem[{cell}] onItemClicked", "frames 2")
        if game.dump()["BagSys"]["m_curSelectBagObjId"] == item:
            break
    game.send("press ChooseEquipWnd onSureBtnClicked", "frames 2", "key escape", "frames 2")
    state = game.dump()
    worn = state["SaveSys"]["m_heroInfoArray"][hero]["m_equipId"][slot]
    expect(worn == item, f"hero {hero} wears {worn} in slot {slot}, not {item}")
    return state


def to_smith(wanted):
    """From Millbrook's main street to the smith: buys what the money allows and puts it on. A villager who
    bumped him may have pushed him along his door, so the hero looks for him there."""
    goto(game, x=24.0)
    goto(game, y=-7.6)
    for x in (21.533, 21.0, 20.5, 20.0, 22.0, 22.5, 19.5):
        goto(game, x=x, y=-7.6)
        state = play("echo 'axis 0 1'; echo 'frames 1'; echo 'axis 0 0'; echo 'frames 2'; act; lines 2")
        if "BuyWnd" in state["windows"]:
            break
        game.send("seconds 1")
    expect("BuyWnd" in state["windows"], f"the smith's shop did not open at {hero_pos(state)}")
    state = buy([90, 91, 92, 93], wanted, state)
    held = bag(state)
    for item, hero, slot in ((90, 0, 4), (92, 1, 4), (93, 0, 7)):
        if held.get(item):
            state = equip(hero, slot, item)
    return state


def smith_to_forest():
    goto(game, x=24.0)
    goto(game, y=-15.6)
    state = goto(game, x=40)
    expect(state["MapSys"]["m_curMapId"] == 2, "Millbrook's east road did not lead into Whisperwood")
    goto(game, x=3.767)  # where the road's warp point lands, less the steps walked on after it


def mend(threshold=0.6):
    """A healing skill from the menu's skill page, cast while a hero is below the threshold of his HP and
    the caster has the MP: Sela's Chime of Mending for the party once she is there, before that Tarn's
    Lamplight for himself. What a player does between battles."""
    save = game.dump()["SaveSys"]
    caster, cost = (2, 14) if save["m_fri02"] else (0, 6)
    heroes = save["m_heroInfoArray"]
    low = lambda: any(h["m_curHp"] < h["m_maxHp"] * threshold for h in heroes[:caster + 1])
    if not low() or heroes[caster]["m_curMp"] < cost:
        return
    menu("PageSelectWnd onBtn03Clicked", f"PropWnd/headIconArray[{caster}] onHead0{caster + 1}Clicked")
    while low() and heroes[caster]["m_curMp"] >= cost:
        game.send("press SkillWnd onBtnSureClicked", "seconds 1.1")
        heroes = game.dump()["SaveSys"]["m_heroInfoArray"]
    game.send("key escape", "frames 2")


game = Game(RPG, DATA, SEED, log=print)
game.after_encounter = mend
try:
    # The title, a new game, the opening skipped, the elder's seven lines.
    state = play("opening")
    expect(state["scene"] == "Map" and state["MapSys"]["m_curMapId"] == 1, "the new game is not on Millbrook")
    # Down to the main street and up past the well to the smith for the Iron Blade, worn at once. Walked
    # by the hero's position, so the villagers who wander the streets are waited for.
    goto(game, x=7.533)
    goto(game, y=-15.5)
    state = to_smith([(90, 240)])
    expect(state["SaveSys"]["m_heroInfoArray"][0]["m_equipId"][4] == 90, "Tarn does not wield the Iron Blade")
    note("village", state)
    # Whisperwood: the ambush, Wren joins; then the road is explored.
    smith_to_forest()
    play("forest_ambush; lines 4")
    fight(game)
    state = play("lines 3; hint")
    expect(state["SaveSys"]["m_fri01"] == 1, "Wren did not join after the ambush")
    state = patrol(game, (1, 0), 120, EXPLORED)
    note("Wren joined", state)
    # The bell tower: explored while the bats still fly, then the eight ropes; Sela wakes.
    play("ambush_to_tower; echo 'axis 1 0'; echo 'frames 4'; echo 'axis 0 0'")
    state = patrol(game, (0, 1), 45, EXPLORED)
    play("echo 'axis -1 0'; echo 'frames 4'; echo 'axis 0 0'; echo 'frames 2'")
    for k in range(1, 9):
        play(f"tower_rope{k}; act; lines 1; lines 1")
    state = play("lines 6; hint")
    expect(state["SaveSys"]["m_fri02"] == 1, "Sela did not join after the eighth bell")
    expect(bag(state).get(206) == 1, "Sela's hint did not give the bell-token")
    state = play("tower_chest; act; act")
    expect(bag(state).get(87) == 1, "the tower chest did not give the Oath Band")
    state = equip(0, 0, 87)
    note("Sela joined", state)
    play("tower_to_forest")
    # Back to the village for the smith's bow and charm, then down to the ferryman.
    goto(game, y=-15.5)
    goto(game, x=1.0)
    state = game.dump()
    expect(state["MapSys"]["m_curMapId"] == 1, "the forest road did not lead back to Millbrook")
    state = to_smith([(92, 520), (93, 400)])
    note("second shopping", state)
    smith_to_forest()
    goto(game, x=20.033)
    play("forest_ferryman; act; lines 3; echo 'press SelectWnd onBtnSelect02Clicked'; echo 'seconds 1'; lines 3")
    # The far shore: the mooring sails back and the paid boat crosses again; the boat's chest, the reeds,
    # then the mud path is explored on the way to the crypt.
    state = play("shore_to_mooring; dock_to_ferry")
    expect(state["MapSys"]["m_curMapId"] == 64 and bag(state).get(206) == 0,
           "the ferry did not cross, or the ferryman did not keep the token")
    money, antidotes, fought = state["SaveSys"]["m_moneyNum"], bag(state).get(152, 0), len(game.battles)
    state = play("shore_boat; act; act; shore_reeds; act; act")
    # An encounter on the way adds its own money and drops.
    exact = len(game.battles) == fought
    gained, found = state["SaveSys"]["m_moneyNum"] - money, bag(state).get(152, 0) - antidotes
    expect(gained == 300 or (not exact and gained > 300), f"the sunken boat's chest paid {gained}, not 300")
    expect(found == 2 or (not exact and found > 2), f"the reeds gave {found} Antidotes, not 2")
    note("far shore", state)
    lines = leg("shore_to_crypt")
    run_leg(game, lines[:8])
    state = patrol(game, (1, 0), 120, EXPLORED)
    state = run_leg(game, lines[8:])
    expect(state["MapSys"]["m_curMapId"] == 109, "the mud path did not lead into the crypt")
    note("crypt", state)
    # The antechamber: explored on its runner, then the chest and the altar niche with the Lantern.
    play("echo 'axis 1 0'; echo 'frames 4'; echo 'axis 0 0'")
    patrol(game, (0, 1), 90, EXPLORED)
    play("echo 'axis -1 0'; echo 'frames 4'; echo 'axis 0 0'")
    draughts = bag(game.dump()).get(181, 0)
    state = play("crypt_chest; act; act")
    expect(bag(state).get(181, 0) == draughts + 1, "the antechamber's chest did not give a Life Draught")
    play("crypt_niche; act; lines 3; act")
    state = game.dump()
    expect([216, 1] in state["SaveSys"]["m_BagDic"], "the altar niche did not give the Homeward Lantern")
    # Saved in slot 1 from the settings page, back to the title, and continued from the slot.
    menu("PageSelectWnd onBtn04Clicked", "SettingWnd onBtnSaveClicked", "SaveWnd/SaveItem[0] onItemClicked",
         "SaveWnd onCloseBtnClicked", "SettingWnd onBtnBackClicked")
    game.send("frames 3")
    expect(game.dump()["scene"] == "Lobby", "the settings page did not return to the title")
    game.send("press LobbyWnd onBtnOldClicked", "frames 2", "press SaveWnd/SaveItem[0] onItemClicked", "seconds 1")
    loaded = game.dump()
    expect(loaded["scene"] == "Map" and loaded["MapSys"]["m_curMapId"] == 109 and
           max(abs(a - b) for a, b in zip(hero_pos(loaded), hero_pos(state))) < 0.01,
           f"slot 1 loaded {loaded['scene']} at {hero_pos(loaded)}, not where it was saved, {hero_pos(state)}")
    note("saved and loaded", loaded)
    # The drop into the depths; the Homeward Lantern, used from the bag, leads back up to the antechamber,
    # and the grate down again.
    state = play("crypt_to_depths")
    expect(state["MapSys"]["m_curMapId"] == 111, "the floor grate did not drop into the depths")
    menu("PageSelectWnd onBtn02Clicked", "PropWnd onBtnPage02Clicked")
    for cell in range(12):
        game.send(f"press PropWnd/BagItem[{cell}] onItemClicked", "frames 2")
        if game.dump()["BagSys"]["m_curSelectBagObjId"] == 216:
            break
    game.send("press PropWnd onBtnUseClicked", "seconds 1")
    state = game.dump()
    expect(state["MapSys"]["m_curMapId"] == 109 and hero_pos(state) == (7.48, 2.02),
           f"the Lantern led to map {state['MapSys']['m_curMapId']} at {hero_pos(state)}, not 109 at (7.48, 2.02)")
    expect([216, 1] in state["SaveSys"]["m_BagDic"], "the Lantern was used up")
    note("the Lantern", state)
    goto(game, y=0.5617)
    goto(game, x=18.533)
    state = play("echo 'axis 0 1'; echo 'frames 4'; echo 'axis 0 0'; echo 'seconds 1'")
    expect(state["MapSys"]["m_curMapId"] == 111, "the grate did not drop into the depths again")
    mend(0.95)
    # Up the hall into the Warden: group 80, then the three stages on auto, the ending and its hint.
    play("echo 'axis 0 1'; echo 'seconds 1'; echo 'axis 0 0'; echo 'frames 2'")
    state = game.dump()
    expect(state["StorySys"]["m_curStoryGroupId"] == 80, "the hall did not start group 80")
    note("the Warden", state)
    draughts = bag(state).get(181, 0)
    play("lines 5")
    state = fight(game)
    stages = [b["battle"] for b in game.battles if b["battle"] >= 120]
    expect(stages == [120, 121, 122], f"the Warden's stages fought were {stages}")
    # A Life Draught is the prize between the stages, after 120 and after 121.
    prizes = bag(state).get(181, 0) - draughts
    expect(prizes == 2, f"the stages' prizes gave {prizes} Life Draughts, not 2")
    note("the Warden fell", state)
    state = play("lines 4")
    ending = game.query("text ImportantTiShiWnd/Text_Msg")
    expect("The bells ring again" in ending, f"the ending hint read {ending}")
    play("hint")
    state = game.dump()
    expect(state["scene"] == "Lobby", f"the ending left the game on {state['scene']}, not the title")
    print("OK", flush=True)
finally:
    for battle in game.battles:
        print(battle)
    game.close()
