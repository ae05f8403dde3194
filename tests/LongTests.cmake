# Read by ctest after the discovered tests. The longest tests, with about the seconds each took in a plain run of
# the suite, so that a run starts them first and its wall time is bounded by the longest one rather than by the
# order the tests come in: without timings of its own, as in a clean clone, ctest would start them last. Only the
# order matters; once a run has timed the tests, these numbers still lead. A renamed test is simply not found here,
# so a new long test belongs in this list.
foreach(entry
        "Speeds/SoakTest.DaysWithACashierEndEveryNightAndEveryDollarIsAnItemSold/Speed1  # GetParam() = key 1, 10 days|350"
        "Speeds/SoakTest.DaysWithACashierEndEveryNightAndEveryDollarIsAnItemSold/Speed10  # GetParam() = key 0, 10 days|270"
        "Scripts/PlaythroughTest.PlaysThrough/ten_days  # GetParam() = \"ten-days\"|230"
        "Scripts/PlaythroughTest.PlaysThrough/cashier_days  # GetParam() = \"cashier-days\"|72"
        "Speeds/ParlourSoakTest.AnArtistACleanerAndACashierRunTheParlourAndEveryTattooIsPaidAtTheTill/Speed10  # GetParam() = key 0, 3 days|70"
        "Scripts/PlaythroughTest.PlaysThrough/tutorial  # GetParam() = \"tutorial\"|62"
        "Screens/ScreensLookTest.EveryScreenFitsAndEveryControlTakesAFinger/16x9_de  # GetParam() = 16x9-de|54"
        "Screens/ScreensLookTest.EveryScreenFitsAndEveryControlTakesAFinger/16x9_en  # GetParam() = 16x9-en|53"
        "Screens/ScreensLookTest.EveryScreenFitsAndEveryControlTakesAFinger/4x3_en  # GetParam() = 4x3-en|49"
        "Screens/ScreensLookTest.EveryScreenFitsAndEveryControlTakesAFinger/21x9_en  # GetParam() = 21x9-en|48"
        "Screens/ScreensLookTest.EveryScreenFitsAndEveryControlTakesAFinger/21x9_de  # GetParam() = 21x9-de|48"
        "Screens/ScreensLookTest.EveryScreenFitsAndEveryControlTakesAFinger/4x3_de  # GetParam() = 4x3-de|45"
        "Scripts/PlaythroughTest.PlaysThrough/parlour_workers  # GetParam() = \"parlour-workers\"|27"
        "Scripts/PlaythroughTest.PlaysThrough/day  # GetParam() = \"day\"|25"
        "Scripts/PlaythroughTest.PlaysThrough/start  # GetParam() = \"start\"|24"
        "Scripts/PlaythroughTest.PlaysThrough/day_end  # GetParam() = \"day-end\"|22")
    string(FIND "${entry}" "|" bar REVERSE)
    string(SUBSTRING "${entry}" 0 ${bar} name)
    math(EXPR from "${bar} + 1")
    string(SUBSTRING "${entry}" ${from} -1 seconds)
    set_tests_properties("${name}" PROPERTIES COST ${seconds})
endforeach()
